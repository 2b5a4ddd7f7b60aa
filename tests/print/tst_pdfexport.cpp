// The page written through Qt's printer: a PDF read back with poppler's tools (texts, document
// name, one page, the panels' frames where the layout puts them), a job abandoned on a file,
// the command line's errors, and Qt's print dialog keeping the copies count. Not covered here:
// the print command's steps (tst_printjob) and the panels' drawing (tst_panelpainter).
#include "modalanswer.h"
#include "print/pagelayout.h"
#include "print/pdfexport.h"
#include "print/printertarget.h"
#include "print/qtprintdialog.h"
#include "toolkit/fonts.h"

#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <cstdio>
#include <unistd.h>

using co2::PanelContent;
using co2::PanelItem;
using co2::PrintedPanels;

namespace {

constexpr int kDpi = 300;

PanelItem text(int left, int top, const QString& caption, int fontHeight = 12, bool bold = false)
{
    PanelItem item;
    item.rect = QRect(left, top, 100, fontHeight + 1);
    item.fontHeight = fontHeight;
    item.bold = bold;
    item.text = caption;
    return item;
}

PrintedPanels samplePanels()
{
    PanelItem drawing;
    drawing.kind = PanelItem::Kind::Picture;
    drawing.rect = QRect(72, 8, 489, 209);
    drawing.picture = QStringLiteral(":/images/co2block.svg");
    return {PanelContent{QSize(617, 233),
                         {text(263, 49, QStringLiteral("ПАСПОРТ"), 15, true),
                          text(351, 50, QStringLiteral("№ 0042"), 15, true)}},
            PanelContent{QSize(617, 239), {text(253, 9, QStringLiteral("Технические данные"))}},
            PanelContent{QSize(617, 225), {drawing, text(302, 129, QStringLiteral("№ 1187"))}},
            PanelContent{QSize(617, 63), {text(142, 9, QStringLiteral("Жилатов К.Р."))}}};
}

// The tool's standard output, or a skip when poppler's tools are not installed.
QString run(const QString& tool, const QStringList& arguments)
{
    const QString path = QStandardPaths::findExecutable(tool);
    if (path.isEmpty())
        return {};
    QProcess process;
    process.start(path, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("%1 failed: %2").arg(tool, process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

bool havePoppler()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

// Where the printable area begins on the paper and how large it is, in printer pixels.
QRect printableArea(int dpi)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(dpi);
    printer.setPageSize(QPageSize(QPageSize::A4));
    return printer.pageRect(QPrinter::DevicePixel).toRect();
}

// The darkest pixel's offset along a line of `length` pixels from `from` by `step`.
int darkest(const QImage& image, QPoint from, QPoint step, int length)
{
    int best = 0;
    for (int i = 1; i < length; ++i) {
        if (qGray(image.pixel(from + step * i)) < qGray(image.pixel(from + step * best)))
            best = i;
    }
    return best;
}

// What the code under test writes to stderr.
class CapturedStderr
{
public:
    CapturedStderr() : m_saved(dup(STDERR_FILENO))
    {
        m_file.open();
        std::fflush(stderr);
        dup2(m_file.handle(), STDERR_FILENO);
    }
    ~CapturedStderr() { restore(); }
    CapturedStderr(const CapturedStderr&) = delete;
    CapturedStderr& operator=(const CapturedStderr&) = delete;

    QString text()
    {
        restore();
        m_file.seek(0);
        return QString::fromUtf8(m_file.readAll());
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
        m_saved = -1;
    }

    QTemporaryFile m_file;
    int m_saved;
};

} // namespace

class TestPdfExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void writesThePageAsPrinted();
    void commandLineErrors_data();
    void commandLineErrors();
    void abandonedJobLeavesNoFile();
    void printDialogKeepsTheCopiesCount();

private:
    QTemporaryDir m_dir;
};

void TestPdfExport::initTestCase()
{
    co2::installFontSubstitutions();
    QVERIFY(m_dir.isValid());
}

void TestPdfExport::writesThePageAsPrinted()
{
    if (!havePoppler())
        QSKIP("poppler-utils (pdftotext, pdftoppm, pdfinfo) are not installed");
    const QString pdf = m_dir.filePath(QStringLiteral("page.pdf"));

    QCOMPARE(co2::printToPdf(samplePanels(), QStringLiteral("C:\\CO2\\1187.co2"), pdf, kDpi), 0);

    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    QVERIFY2(info.contains(QStringLiteral("1187.co2  Копия:001")), qPrintable(info));
    const QString texts = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    for (const char* expected :
         {"ПАСПОРТ", "№ 0042", "Технические данные", "№ 1187", "Жилатов К.Р."})
        QVERIFY2(texts.contains(QString::fromUtf8(expected)), qPrintable(texts));

    const QString prefix = m_dir.filePath(QStringLiteral("page"));
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-png"),
         QStringLiteral("-singlefile"), pdf, prefix});
    const QImage page(prefix + QStringLiteral(".png"));
    // A4 at 300 pixels per inch.
    QVERIFY(qAbs(page.width() - 2480) <= 1 && qAbs(page.height() - 3508) <= 1);
    const QRect area = printableArea(kDpi);
    const std::array<QSize, 4> sizes = {QSize(617, 233), QSize(617, 239), QSize(617, 225),
                                        QSize(617, 63)};
    const co2::PageLayout layout = co2::layOutPage(area.width(), area.height(), 617, 763, sizes);
    // Each frame line lies 2 printer pixels inside its panel's rectangle; the PDF places the
    // area at its margin in points, so a line may fall a pixel either way.
    for (const co2::PanelRect& r : layout.rects) {
        const QPoint corner = area.topLeft() + QPoint(r.left, r.top);
        const int middle = (r.bottom - r.top) / 2;
        QVERIFY(qAbs(darkest(page, corner + QPoint(-2, middle), QPoint(1, 0), 9) - 4) <= 1);
        const int right = r.right - r.left - 3;
        QVERIFY(qAbs(darkest(page, corner + QPoint(right - 2, middle), QPoint(1, 0), 5) - 2) <= 1);
        QVERIFY(qAbs(darkest(page, corner + QPoint(20, -2), QPoint(0, 1), 9) - 4) <= 1);
        const int bottom = r.bottom - r.top - 3;
        QVERIFY(qAbs(darkest(page, corner + QPoint(20, bottom - 2), QPoint(0, 1), 5) - 2) <= 1);
    }
}

void TestPdfExport::commandLineErrors_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QString>("message");

    QTest::newRow("folder missing")
        << QStringLiteral("missing/page.pdf") << kDpi << QStringLiteral("Unable to write to %1.\n");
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

    CapturedStderr captured;
    const int exitCode = co2::printToPdf(samplePanels(), QStringLiteral("ПАСПОТР СО-2"), path, dpi);

    QCOMPARE(exitCode, 1);
    QCOMPARE(captured.text(), message.contains(QLatin1String("%1")) ? message.arg(path) : message);
    QVERIFY(!QFile::exists(path));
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
    page.painter.fillRect(QRect(0, 0, 100, 100), Qt::black);
    target.abort();

    QVERIFY(!target.isPrinting());
    QVERIFY(!QFile::exists(path));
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
        return [&offered, copies, accept](QWidget* window) {
            auto* spin = window->findChild<QSpinBox*>(QStringLiteral("copies"));
            offered << (spin ? spin->value() : -1);
            if (spin)
                spin->setValue(copies);
            QMetaObject::invokeMethod(window, accept ? "accept" : "reject");
        };
    };

    std::optional<int> chosen;
    {
        co2::test::ModalAnswer modal(answer(3, true));
        chosen = dialog.chooseCopies(QStringLiteral("1187.co2"));
        QVERIFY(modal.acted() && !modal.forced());
    }
    QCOMPARE(chosen, std::optional<int>(3));
    QCOMPARE(printer.copyCount(), 1);
    QCOMPARE(printer.docName(), QStringLiteral("1187.co2"));
    {
        co2::test::ModalAnswer modal(answer(5, false));
        chosen = dialog.chooseCopies(QStringLiteral("1187.co2"));
    }
    QCOMPARE(chosen, std::nullopt);
    {
        co2::test::ModalAnswer modal([&](QWidget* window) {
            offered << window->findChild<QSpinBox*>(QStringLiteral("copies"))->value();
            QMetaObject::invokeMethod(window, "accept");
        });
        chosen = dialog.chooseCopies(QStringLiteral("1187.co2"));
    }
    QCOMPARE(chosen, std::optional<int>(3));
    QCOMPARE(offered, QList<int>({1, 3, 3}));
}

QTEST_MAIN(TestPdfExport)
#include "tst_pdfexport.moc"
