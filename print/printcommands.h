#pragma once

#include <QString>

namespace co2 {

// The command line's printing: the passport file is loaded into an editor window of its own,
// whose four panels are then printed as the print command prints them, with the file's path as
// the caption. Errors go to stderr; the result is the exit code.

// Writes the page into the PDF file `out` at `dpi` on `paper`, a page size name such as "A4"
// or "Letter" (case does not matter).
int runPdfCommand(const QString& file, const QString& out, int dpi, const QString& paper);
// Prints `copies` one-page jobs on the named printer, or the default printer when it is empty.
int runPrintCommand(const QString& file, const QString& printer, int copies);

} // namespace co2
