#pragma once

#include "print/printjob.h"

#include <QList>
#include <QPageSize>
#include <QString>

namespace co2 {

// Each request's page exactly as the print command composes it, one page per request in their
// order, written to one PDF file: the paper's printable area inside the printer's default
// margins, `dpi` printer pixels per inch, the document named like the first page's job. No
// request writes no file. Throws on errors and then leaves no file.
void writePdf(const QList<PrintRequest>& requests, const QString& outPath, int dpi,
              const QPageSize& paper);
// Prints each request as `copies` jobs of one page, like the print command, without any dialog,
// on the named printer or, for an empty name, the system's default printer. Throws on errors, a
// queue that takes no jobs or a refused job among them.
void printCopies(const QList<PrintRequest>& requests, const QString& printerName, int copies);
// As above, on the given target.
void printCopies(PrintTarget& target, const QList<PrintRequest>& requests, int copies);

} // namespace co2
