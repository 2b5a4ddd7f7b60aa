#pragma once

#include "print/panelcontent.h"

#include <QPageSize>
#include <QString>
#include <array>
#include <functional>

namespace co2 {

using PrintedPanels = std::array<PanelContent, 4>;

// The page exactly as the print command composes it, written to a PDF file: the paper's
// printable area inside the printer's default margins, `dpi` printer pixels per inch, the
// document named like the first copy's job. Throws on errors.
void writePdf(const PrintedPanels& panels, const QString& caption, const QString& outPath, int dpi,
              const QPageSize& paper);
// Prints `copies` jobs of one page each, like the print command, without any dialog, on the
// named printer or, for an empty name, the system's default printer. Throws on errors.
void printCopies(const PrintedPanels& panels, const QString& caption, const QString& printerName,
                 int copies);

// The command line's error report: runs the command and gives its exit code, 0, or 1 after
// writing the message of its error and "." to stderr.
int exitCodeOf(const std::function<void()>& command);

// writePdf() and printCopies() with their errors reported: the result is the exit code.
int printToPdf(const PrintedPanels& panels, const QString& caption, const QString& outPath,
               int dpi = 300, const QPageSize& paper = QPageSize(QPageSize::A4));
int printToPrinter(const PrintedPanels& panels, const QString& caption, const QString& printerName,
                   int copies);

} // namespace co2
