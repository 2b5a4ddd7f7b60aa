#pragma once

#include "passport/passport.h"
#include "print/printjob.h"

#include <QPageSize>
#include <QString>

namespace co2 {

// The page exactly as the print command composes it, written to a PDF file: the paper's
// printable area inside the printer's default margins, `dpi` printer pixels per inch, the
// document named like the first copy's job. Missing texts print as the form's own. Throws on
// errors.
void writePdf(const Passport& passport, const QString& caption, const QString& outPath, int dpi,
              const QPageSize& paper);
// Prints `copies` jobs of one page each, like the print command, without any dialog, on the
// named printer or, for an empty name, the system's default printer. Throws on errors, a queue
// that takes no jobs or a refused job among them.
void printCopies(const Passport& passport, const QString& caption, const QString& printerName,
                 int copies);
// As above, on the given target.
void printCopies(PrintTarget& target, const Passport& passport, const QString& caption, int copies);

} // namespace co2
