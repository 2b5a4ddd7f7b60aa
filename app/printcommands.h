#pragma once

#include "app/commandline.h"

#include <QString>
#include <QStringList>

namespace co2 {

class PrintTarget;

// The command line's printing of passport files and folders. A folder stands for its passport
// files in name order, with those of its subfolders when `withSubfolders`. Each passport is
// read as a fresh editor window would show it and printed as the print command prints it, with
// the file's path as the caption. An input that cannot be read whole or holds none of the
// passport's sections is named on stderr with the reason and skipped; the others are still
// printed. The result is the exit code: 0 when every input was printed, else 1.

// Writes one page per passport into the PDF file `out` at `dpi` on `paper`; writes no file when
// no input is a passport, and refuses an `out` that is one of the passport files.
int runPdfCommand(const QStringList& inputs, bool withSubfolders, const QString& out, int dpi,
                  Command::Paper paper);
// Prints `copies` one-page jobs of each passport on the named printer, or the default printer
// when it is empty; a queue that takes no jobs, or a job it refuses, is an error.
int runPrintCommand(const QStringList& inputs, bool withSubfolders, const QString& printer,
                    int copies);
// As above, on the given target.
int runPrintCommand(const QStringList& inputs, bool withSubfolders, PrintTarget& target,
                    int copies);

} // namespace co2
