#pragma once

#include <QTextStream>
#include <functional>

namespace co2 {

// The command line's error report: runs the command and gives its exit code, 0, or 1 after
// writing the message of its error and "." to err (UTF-8), or to stderr.
int exitCodeOf(QTextStream& err, const std::function<void()>& command);
int exitCodeOf(const std::function<void()>& command);

} // namespace co2
