/*
 * Runs a command and turns a std::exception it throws into one line of text and exit code 1;
 * exceptions of other types pass through.
 */
#include "app/exitcode.h"

#include "toolkit/error.h"

namespace co2 {

int exitCodeOf(QTextStream& err, const std::function<void()>& command)
{
    err.setEncoding(QStringConverter::Utf8);
    try {
        command();
        return 0;
    } catch (const std::exception& e) {
        const auto* own = dynamic_cast<const Error*>(&e);
        err << (own ? own->message() : QString::fromLocal8Bit(e.what())) << ".\n";
        err.flush();
        return 1;
    }
}

int exitCodeOf(const std::function<void()>& command)
{
    QTextStream err(stderr);
    return exitCodeOf(err, command);
}

} // namespace co2
