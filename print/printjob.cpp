#include "print/printjob.h"

#include "passport/history.h"
#include "print/formdesign.h"
#include "print/pagelayout.h"
#include "print/passportpanels.h"
#include "toolkit/dialogs.h"
#include "toolkit/error.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <array>

namespace co2 {

namespace {

// A job from its begin to its end; one left by an error is abandoned, so that the printing
// flag clears and the next print can start.
class OpenJob
{
public:
    OpenJob(PrintTarget& target, const QString& title)
        : m_target(target), m_page(target.begin(title))
    {
    }
    ~OpenJob()
    {
        if (m_open)
            m_target.abort();
    }
    OpenJob(const OpenJob&) = delete;
    OpenJob& operator=(const OpenJob&) = delete;

    const PrintPage& page() const { return m_page; }
    void end()
    {
        m_open = false;
        m_target.end();
    }

private:
    PrintTarget& m_target;
    PrintPage m_page;
    bool m_open = true;
};

PageLayout layOutForm(const FormDesign& design, QSize pageSize)
{
    std::array<QSize, kPrintedPanels> sizes;
    for (std::size_t i = 0; i < kPrintedPanels; ++i)
        sizes[i] = design.panel(i).size;
    return layOutPage(pageSize.width(), pageSize.height(), design.titleWidth(),
                      design.scrollRange(), sizes);
}

// Drawn in the page's own coordinates rather than through a bitmap, so that a PDF keeps the
// texts as texts and the lines sharp at any zoom. The page's painter starts untransformed and
// unclipped, and is left so for the next panel.
void printPanelAt(QPainter& painter, const PanelRect& rect, PanelRoutine routine,
                  const FormDesign& design, const Passport& passport, long double scale)
{
    painter.translate(rect.left, rect.top);
    painter.setClipRect(QRect(0, 0, rect.right - rect.left, rect.bottom - rect.top));
    routine(painter, design, passport, scale);
    painter.setClipping(false);
    painter.resetTransform();
}

// Refused while a job is being composed, then the print dialog and the jobs; tells whether
// the jobs were sent.
bool printAfterDialog(PrintTarget& target, PrintDialog& dialog, const QList<PrintRequest>& requests)
{
    if (target.isPrinting()) {
        dialogs().information(QStringLiteral("Формируется предыдущее задание печати. Дождитесь "
                                             "отправки задания Диспетчеру печати (Print "
                                             "Manager)."));
        return false;
    }
    const std::optional<int> copies = dialog.chooseCopies(fileNamePart(requests.first().caption));
    if (!copies)
        return false;
    printEach(target, requests, *copies);
    return true;
}

} // namespace

QString fileNamePart(const QString& caption)
{
    const qsizetype separator =
        std::max({caption.lastIndexOf(QLatin1Char('\\')), caption.lastIndexOf(QLatin1Char('/')),
                  caption.lastIndexOf(QLatin1Char(':'))});
    return caption.mid(separator + 1);
}

QString jobTitle(const QString& caption, int copy)
{
    return fileNamePart(caption) + QStringLiteral("  Копия:%1").arg(copy, 3, 10, QLatin1Char('0'));
}

void printCopy(PrintTarget& target, const PrintRequest& request, int copy)
{
    OpenJob job(target, jobTitle(request.caption, copy));
    const PageLayout layout = layOutForm(*request.design, job.page().size);
    for (std::size_t i = 0; i < kPrintedPanels; ++i) {
        printPanelAt(job.page().painter, layout.rects[i], printedPanels[i], *request.design,
                     request.passport(), layout.M);
        // Lets the window repaint and the user act while the page is composed.
        QCoreApplication::processEvents();
    }
    job.end();
}

void recordPrinted(const PrintRequest& request, int copies)
{
    if (QFileInfo(request.caption).isFile())
        PassportHistory(request.caption).recordPrinted(request.passport(), copies);
}

void printEach(PrintTarget& target, const QList<PrintRequest>& requests, int copies)
{
    for (const PrintRequest& request : requests) {
        for (int copy = 1; copy <= copies; ++copy)
            printCopy(target, request, copy);
        recordPrinted(request, copies);
    }
}

void printPassport(PrintTarget& target, PrintDialog& dialog, const PrintRequest& request)
{
    if (printAfterDialog(target, dialog, {request}))
        dialogs().information(QStringLiteral("Задание на печать документа ") +
                              fileNamePart(request.caption) +
                              QStringLiteral(" отправлено Диспетчеру печати (Print Manager)."));
}

void printPassports(PrintTarget& target, PrintDialog& dialog, const QList<PrintRequest>& requests)
{
    if (!requests.isEmpty() && printAfterDialog(target, dialog, requests))
        dialogs().information(QStringLiteral("Задания на печать документов (%1) отправлены "
                                             "Диспетчеру печати (Print Manager).")
                                  .arg(requests.size()));
}

void setUpPrinter(const PrintTarget& target, PrintDialog& dialog)
{
    const bool printing = target.isPrinting();
    if (dialog.setUpPrinter(!printing) && printing)
        throw Error(QStringLiteral("Printing in progress"));
}

} // namespace co2
