#pragma once

#include "app/commandline.h"

#include <QString>
#include <functional>

namespace co2 {

// The command line's printing: the passport file is read as a fresh editor window would show
// it, and its page printed as the print command prints it, with the file's path as the caption.
// Errors go to stderr; the result is the exit code.

// Writes the page into the PDF file `out` at `dpi` on `paper`.
int runPdfCommand(const QString& file, const QString& out, int dpi, Command::Paper paper);
// Prints `copies` one-page jobs on the named printer, or the default printer when it is empty.
int runPrintCommand(const QString& file, const QString& printer, int copies);

// The command line's error report: runs the command and gives its exit code, 0, or 1 after
// writing the message of its error and "." to stderr.
int exitCodeOf(const std::function<void()>& command);

} // namespace co2
