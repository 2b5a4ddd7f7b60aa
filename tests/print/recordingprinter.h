#pragma once

#include "print/printjob.h"

#include <QImage>
#include <QList>
#include <QPainter>
#include <QTest>

namespace co2::test {

// A printer that keeps every job with its page as an image. The page starts grey, so that
// whatever a job paints, white included, shows.
class RecordingPrinter final : public PrintTarget
{
public:
    struct Job
    {
        QString title;
        bool ended = false;
        bool aborted = false;
        QImage page;
    };
    static constexpr QRgb kUnpainted = 0xff808080;

    explicit RecordingPrinter(QSize pageSize) : m_pageSize(pageSize) {}

    void setPageSize(QSize size) { m_pageSize = size; }
    // As a spooler that refuses: at begin when its queue takes no jobs, at end when it turns
    // down the job handed to it. Either throws an Error with the reason.
    enum class Refusal
    {
        None,
        AtBegin,
        AtEnd
    };
    void refuse(Refusal refusal, const QString& reason)
    {
        m_refusal = refusal;
        m_reason = reason;
    }
    const QList<Job>& jobs() const { return m_jobs; }

    bool isPrinting() const override { return m_painter.isActive(); }
    PrintPage begin(const QString& jobTitle) override;
    void end() override;
    void abort() override;

private:
    void close();

    QSize m_pageSize;
    Refusal m_refusal = Refusal::None;
    QString m_reason;
    QImage m_page; // at most 4096 × 4096: a larger page is laid out, not recorded whole
    QPainter m_painter;
    QList<Job> m_jobs;
};

// The columns "refusal" and "jobs" (how many jobs begin before the refusal) and a row for each
// way a spooler refuses.
inline void addRefusalRows()
{
    QTest::addColumn<RecordingPrinter::Refusal>("refusal");
    QTest::addColumn<int>("jobs");
    QTest::newRow("queue takes no jobs") << RecordingPrinter::Refusal::AtBegin << 0;
    QTest::newRow("job turned down") << RecordingPrinter::Refusal::AtEnd << 1;
}

// Answers the print dialog with a queued copies count (0: cancel) and the set-up dialog with
// a fixed answer, and records how it was asked.
class ScriptedPrintDialog final : public PrintDialog
{
public:
    void chooseNext(int copies) { m_copies.append(copies); }
    void confirmSetUp(bool yes) { m_setUpAnswer = yes; }

    int timesAsked() const { return m_timesAsked; }
    const QString& documentName() const { return m_documentName; }
    const QList<bool>& setUpCalls() const { return m_setUpCalls; }

    std::optional<int> chooseCopies(const QString& documentName) override;
    bool setUpPrinter(bool applyChanges) override;

private:
    QList<int> m_copies;
    int m_timesAsked = 0;
    QString m_documentName;
    bool m_setUpAnswer = false;
    QList<bool> m_setUpCalls;
};

} // namespace co2::test
