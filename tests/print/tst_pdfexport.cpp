// Qt's printer under the print code: the command line's errors, a job abandoned on a file, and
// Qt's print dialog keeping the copies count. Not covered here: the page read back from a PDF
// (tst_printcommands) and the print command's steps (tst_printjob).
#include "app/exitcode.h"
#include "capturedstderr.h"
#include "modalanswer.h"
#include "print/pdfexport.h"
#include "print/printertarget.h"
#include "print/qtprintdialog.h"
#include "toolkit/fonts.h"

#include <QFile>
#include <QPrinter>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

using co2::test::CapturedStderr;

namespace {

constexpr int kDpi = 300;

// The passport form's own page.
co2::PrintRequest formRequest()
{
    // The request carries a function that makes the passport, not a passport; this one returns a
    // blank one.
    return {QStringLiteral("ПАСПОТР СО-2"), [] { return co2::Passport(); }};
}

int writePdf(const QString& path, int dpi)
{
    // Turns an error thrown inside into the exit code and the stderr text that the tests compare.
    return co2::exitCodeOf(
        [&] { co2::writePdf({formRequest()}, path, dpi, QPageSize(QPageSize::A4)); });
}

int printCopies(const QString& printer, int copies)
{
    return co2::exitCodeOf([&] { co2::printCopies({formRequest()}, printer, copies); });
}

} // namespace

class TestPdfExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void commandLineErrors_data();
    void commandLineErrors();
    void printerErrors();
    void abandonedJobLeavesNoFile();
    void printDialogKeepsTheCopiesCount();

private:
    // Shared by the tests, which use different file names in it. The folder and its contents go
    // when the test object is destroyed.
    QTemporaryDir m_dir;
};

void TestPdfExport::initTestCase()
{
    co2::installFontSubstitutions();
    // A failure here stops the run before any test uses a path in a folder that does not exist.
    QVERIFY(m_dir.isValid());
}

void TestPdfExport::commandLineErrors_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QString>("message");

    QTest::newRow("folder missing")
        << QStringLiteral("missing/page.pdf") << kDpi << QStringLiteral("Unable to write to %1.\n");
    // A4 is about 8.27 inches wide, so at 20000 dpi it is some 165000 pixels across, far above
    // 32767.
    QTest::newRow("page beyond 16 bits")
        << QStringLiteral("huge.pdf") << 20000 << QStringLiteral("Range check error.\n");
}

// An error ends with exit code 1, its message on stderr, and no PDF.
void TestPdfExport::commandLineErrors()
{
    QFETCH(QString, output);
    QFETCH(int, dpi);
    QFETCH(QString, message);
    const QString path = m_dir.filePath(output);

    // Has to exist before the call, or the message would go out uncaptured.
    CapturedStderr captured;
    const int exitCode = writePdf(path, dpi);

    QCOMPARE(exitCode, 1);
    // Only one row's message names the path. Calling arg() on a text without a placeholder would
    // log a warning.
    QCOMPARE(captured.text(), message.contains(QLatin1String("%1")) ? message.arg(path) : message);
    QVERIFY(!QFile::exists(path));
}

void TestPdfExport::printerErrors()
{
    {
        // The block ends this capture before the next begins, so the second comparison sees only
        // its own message.
        CapturedStderr captured;
        QCOMPARE(printCopies(QStringLiteral("no such printer"), 1), 1);
        QCOMPARE(captured.text(), QStringLiteral("Printer selected is not valid.\n"));
    }
    CapturedStderr captured;
    QCOMPARE(printCopies(QString(), 0), 1);
    QCOMPARE(captured.text(), QStringLiteral("Range check error.\n"));
}

void TestPdfExport::abandonedJobLeavesNoFile()
{
    const QString path = m_dir.filePath(QStringLiteral("abandoned.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    co2::QPrinterTarget target(printer);

    const co2::PrintPage page = target.begin(QStringLiteral("ПАСПОТР СО-2  Копия:001"));
    QVERIFY(target.isPrinting());
    QCOMPARE(page.size, printer.pageRect(QPrinter::DevicePixel).size().toSize());
    // Puts something on the page, so that the job given up is not an empty one.
    page.painter.fillRect(QRect(0, 0, 100, 100), Qt::black);
    target.abort();

    QVERIFY(!target.isPrinting());
    QVERIFY(!QFile::exists(path));
    // The same target must take a new job after an abort. The file this one leaves also shows that
    // the path was writable, so its absence above was due to the abort.
    target.begin(QStringLiteral("ПАСПОТР СО-2  Копия:002"));
    target.end();
    QVERIFY(QFile::exists(path));
    QCOMPARE(printer.docName(), QStringLiteral("ПАСПОТР СО-2  Копия:002"));
}

// The count entered is offered again next time; the printer itself prints one copy per job.
void TestPdfExport::printDialogKeepsTheCopiesCount()
{
    QPrinter printer(QPrinter::HighResolution);
    co2::QtPrintDialog dialog(printer, nullptr);
    QList<int> offered;
    const auto answer = [&](int copies, bool accept) {
        // Copies and accept are held by value because this function outlives the call that makes
        // it; the list outlives both and is shared.
        return [&offered, copies, accept](QWidget* window) {
            auto* spin = window->findChild<QSpinBox*>(QStringLiteral("copies"));
            // With no spin box the -1 makes the final comparison fail instead of crashing here.
            offered << (spin ? spin->value() : -1);
            if (spin)
                spin->setValue(copies);
            QMetaObject::invokeMethod(window, accept ? "accept" : "reject");
        };
    };

    std::optional<int> chosen;
    {
        // Set up before chooseCopies(), which does not return until the dialog is closed. The
        // block limits each answer to one dialog.
        co2::test::ModalAnswer modal(answer(3, true));
        chosen = dialog.chooseCopies(QStringLiteral("1187.co2"));
        QVERIFY(modal.acted() && !modal.forced());
    }
    QCOMPARE(chosen, std::optional<int>(3));
    QCOMPARE(printer.copyCount(), 1);
    QCOMPARE(printer.docName(), QStringLiteral("1187.co2"));
    {
        // Enters 5 and cancels: no count is returned, and the 5 must not be remembered.
        co2::test::ModalAnswer modal(answer(5, false));
        chosen = dialog.chooseCopies(QStringLiteral("1187.co2"));
    }
    QCOMPARE(chosen, std::nullopt);
    {
        // Accepts without touching the box, so the result can only be the count that was offered.
        co2::test::ModalAnswer modal([&](QWidget* window) {
            offered << window->findChild<QSpinBox*>(QStringLiteral("copies"))->value();
            QMetaObject::invokeMethod(window, "accept");
        });
        chosen = dialog.chooseCopies(QStringLiteral("1187.co2"));
    }
    QCOMPARE(chosen, std::optional<int>(3));
    // 1 at first, 3 after the accepted answer, and 3 again because the cancelled 5 was dropped.
    QCOMPARE(offered, QList<int>({1, 3, 3}));
}

QTEST_MAIN(TestPdfExport)
#include "tst_pdfexport.moc"
