/*
 * Records print jobs as images and answers the print dialogs from prepared values. A job runs from
 * begin(), which opens the painter on a fresh page, to end() or abort(), which mark the last job
 * and store its page through close(); both need a begin() before them.
 */
#include "recordingprinter.h"

#include "toolkit/error.h"

#include <QTest>

namespace co2::test {

PrintPage RecordingPrinter::begin(const QString& jobTitle)
{
    if (isPrinting())
        QTest::qFail("a job began inside another", __FILE__, __LINE__);
    // Thrown before the job is added, so a refusal here leaves no record.
    if (m_refusal == Refusal::AtBegin)
        throw Error(m_reason);
    m_jobs.append({jobTitle, false, false, {}});
    m_page = QImage(m_pageSize.boundedTo(QSize(4096, 4096)), QImage::Format_RGB32);
    m_page.fill(kUnpainted);
    m_painter.begin(&m_page);
    return {m_painter, m_pageSize};
}

void RecordingPrinter::end()
{
    m_jobs.last().ended = true;
    // Closed before the refusal is thrown, so the job keeps its page and isPrinting() is false
    // afterwards.
    close();
    if (m_refusal == Refusal::AtEnd)
        throw Error(m_reason);
}

void RecordingPrinter::abort()
{
    m_jobs.last().aborted = true;
    close();
}

void RecordingPrinter::close()
{
    m_painter.end();
    m_jobs.last().page = m_page;
}

std::optional<int> ScriptedPrintDialog::chooseCopies(const QString& documentName)
{
    ++m_timesAsked;
    m_documentName = documentName;
    if (m_copies.isEmpty()) {
        QTest::qFail("the print dialog was shown with no answer queued", __FILE__, __LINE__);
        return std::nullopt;
    }
    const int copies = m_copies.takeFirst();
    return copies > 0 ? std::optional<int>(copies) : std::nullopt;
}

bool ScriptedPrintDialog::setUpPrinter(bool applyChanges)
{
    m_setUpCalls.append(applyChanges);
    return m_setUpAnswer;
}

} // namespace co2::test
