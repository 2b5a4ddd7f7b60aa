/*
 * Turns print requests into pages of one PDF file or into jobs on a printer. Both ways feed a
 * PrintTarget: writePdf uses PdfPages, whose painter stays active between jobs so that each job
 * becomes a page, and printCopies uses a QPrinterTarget unless given a target. PDF prints are
 * recorded together once the file is finished, printer prints by printEach after each passport's
 * copies.
 */
#include "print/pdfexport.h"

#include "print/printertarget.h"
#include "toolkit/error.h"

#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>

namespace co2 {

namespace {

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

// The pages of one PDF document as print jobs: the first job opens the document, each further
// one starts a new page, and finish() closes the file. An abandoned page abandons the document,
// which then leaves no file.
class PdfPages final : public PrintTarget
{
public:
    explicit PdfPages(QPrinter& printer) : m_printer(printer) {}
    ~PdfPages() override
    {
        // The painter is still active here when newPage() failed in begin(), since no job object
        // existed yet to abandon the document. After finish() or abort() there is nothing left to
        // undo.
        if (m_painter.isActive())
            abort();
    }
    PdfPages(const PdfPages&) = delete;
    PdfPages& operator=(const PdfPages&) = delete;

    bool isPrinting() const override { return m_pageOpen; }

    PrintPage begin(const QString& jobTitle) override
    {
        // An inactive painter means that no page exists yet. Only this first job names the
        // document; the titles of later jobs are not used.
        if (!m_painter.isActive()) {
            m_printer.setDocName(jobTitle);
            if (!m_painter.begin(&m_printer))
                throw unableToWriteError(m_printer.outputFileName());
        } else if (!m_printer.newPage()) {
            throw unableToWriteError(m_printer.outputFileName());
        }
        m_pageOpen = true;
        return {m_painter, m_printer.pageRect(QPrinter::DevicePixel).size().toSize()};
    }

    // The painter stays active on purpose: ending it would close the file, and the next begin()
    // would start a new document instead of a page.
    void end() override { m_pageOpen = false; }

    void abort() override
    {
        // The file is removed last, after the painter has ended and let go of it. Ending the
        // painter also keeps the destructor from aborting a second time.
        m_pageOpen = false;
        m_printer.abort();
        m_painter.end();
        QFile::remove(m_printer.outputFileName());
    }

    void finish()
    {
        if (!m_painter.end())
            throw unableToWriteError(m_printer.outputFileName());
    }

private:
    QPrinter& m_printer;
    QPainter m_painter;
    bool m_pageOpen = false;
};

} // namespace

void writePdf(const QList<PrintRequest>& requests, const QString& outPath, int dpi,
              const QPageSize& paper)
{
    if (dpi < 1)
        throw rangeCheckError();
    if (requests.isEmpty())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(outPath);
    printer.setResolution(dpi);
    printer.setPageSize(paper);
    PdfPages pages(printer);
    // Each request is one job with copy number 1, so three requests give three pages. An error in
    // any of them leaves through printCopy, which aborts the whole document.
    for (const PrintRequest& request : requests)
        printCopy(pages, request, 1);
    pages.finish();
    // A separate loop after finish(), so that a document that failed on a later page records no
    // print for the earlier ones.
    for (const PrintRequest& request : requests)
        recordPrinted(request, 1);
}

void printCopies(const QList<PrintRequest>& requests, const QString& printerName, int copies)
{
    // Checked before the printer is looked up, so a count of 0 is reported even when the printer
    // name is wrong too.
    checkCopies(copies);
    QPrinter printer(printerNamed(printerName), QPrinter::HighResolution);
    QPrinterTarget target(printer);
    printCopies(target, requests, copies);
}

void printCopies(PrintTarget& target, const QList<PrintRequest>& requests, int copies)
{
    checkCopies(copies);
    printEach(target, requests, copies);
}

} // namespace co2
