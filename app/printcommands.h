#pragma once

#include "app/commandline.h"

#include <QString>
#include <functional>

namespace co2 {

class PrintTarget;

// The command line's printing: the passport file is read as a fresh editor window would show
// it, and its page printed as the print command prints it, with the file's path as the caption.
// A file that cannot be read whole or holds none of the passport's sections is an error. Errors
// go to stderr; the result is the exit code.

// Writes the page into the PDF file `out` at `dpi` on `paper`; `out` must not be the passport
// file itself.
int runPdfCommand(const QString& file, const QString& out, int dpi, Command::Paper paper);
// Prints `copies` one-page jobs on the named printer, or the default printer when it is empty;
// a queue that takes no jobs, or a job it refuses, is an error.
int runPrintCommand(const QString& file, const QString& printer, int copies);
// As above, on the given target.
int runPrintCommand(const QString& file, PrintTarget& target, int copies);

// The command line's error report: runs the command and gives its exit code, 0, or 1 after
// writing the message of its error and "." to stderr.
int exitCodeOf(const std::function<void()>& command);

} // namespace co2
