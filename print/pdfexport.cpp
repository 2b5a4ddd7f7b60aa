#include "print/pdfexport.h"

#include "print/printertarget.h"
#include "print/printjob.h"
#include "toolkit/error.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace co2 {

namespace {

PrintRequest requestFor(const Passport& passport, const QString& caption)
{
    return {caption, [passport] { return passport; }};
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

void checkCopies(int copies)
{
    if (copies < 1)
        throw rangeCheckError();
}

} // namespace

void writePdf(const Passport& passport, const QString& caption, const QString& outPath, int dpi,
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
    printCopy(target, requestFor(passport, caption), 1);
}

void printCopies(const Passport& passport, const QString& caption, const QString& printerName,
                 int copies)
{
    checkCopies(copies);
    QPrinter printer(printerNamed(printerName), QPrinter::HighResolution);
    QPrinterTarget target(printer);
    printCopies(target, passport, caption, copies);
}

void printCopies(PrintTarget& target, const Passport& passport, const QString& caption, int copies)
{
    checkCopies(copies);
    const PrintRequest request = requestFor(passport, caption);
    for (int copy = 1; copy <= copies; ++copy)
        printCopy(target, request, copy);
}

} // namespace co2
