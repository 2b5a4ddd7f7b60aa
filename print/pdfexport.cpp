#include "print/pdfexport.h"

#include "print/printertarget.h"
#include "print/printjob.h"
#include "toolkit/error.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QTextStream>

namespace co2 {

namespace {

// The form stacks its panels one above the other with a one-pixel gap between them.
constexpr int kFormPanelGap = 1;

PrintRequest requestFor(const PrintedPanels& panels, const QString& caption)
{
    int scrollRange = 0;
    for (const PanelContent& panel : panels)
        scrollRange += panel.size.height();
    scrollRange += kFormPanelGap * static_cast<int>(panels.size() - 1);
    return {caption, panels.front().size.width(), scrollRange,
            [&panels](std::size_t i) { return panels[i]; }};
}

QPrinterInfo printerNamed(const QString& name)
{
    const QPrinterInfo info =
        name.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(name);
    if (info.isNull()) {
        throw Error(name.isEmpty()
                        ? QStringLiteral("There is no default printer currently selected")
                        : QStringLiteral("Printer selected is not valid"));
    }
    return info;
}

} // namespace

void writePdf(const PrintedPanels& panels, const QString& caption, const QString& outPath, int dpi,
              const QPageSize& paper)
{
    if (dpi < 1)
        throw rangeCheckError();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(outPath);
    printer.setResolution(dpi);
    printer.setPageSize(paper);
    QPrinterTarget target(printer);
    printCopy(target, requestFor(panels, caption), 1);
}

void printCopies(const PrintedPanels& panels, const QString& caption, const QString& printerName,
                 int copies)
{
    if (copies < 1)
        throw rangeCheckError();
    QPrinter printer(printerNamed(printerName), QPrinter::HighResolution);
    QPrinterTarget target(printer);
    const PrintRequest request = requestFor(panels, caption);
    for (int copy = 1; copy <= copies; ++copy)
        printCopy(target, request, copy);
}

int exitCodeOf(const std::function<void()>& command)
{
    try {
        command();
        return 0;
    } catch (const std::exception& e) {
        const auto* own = dynamic_cast<const Error*>(&e);
        QTextStream(stderr) << (own ? own->message() : QString::fromLocal8Bit(e.what())) << ".\n";
        return 1;
    }
}

int printToPdf(const PrintedPanels& panels, const QString& caption, const QString& outPath, int dpi,
               const QPageSize& paper)
{
    return exitCodeOf([&] { writePdf(panels, caption, outPath, dpi, paper); });
}

int printToPrinter(const PrintedPanels& panels, const QString& caption, const QString& printerName,
                   int copies)
{
    return exitCodeOf([&] { printCopies(panels, caption, printerName, copies); });
}

} // namespace co2
