// The command line's printing of a passport file, read back from the PDF with poppler's tools:
// the file's texts and the form's fixed ones, the document's name, one page of the chosen
// paper, and the four panels' frames where the page layout puts them. Not covered here: the
// print command's dialogs and jobs (tst_printjob, tst_mainformprint).
#include "app/printcommands.h"
#include "capturedstderr.h"
#include "filesupport.h"
#include "passportfiles.h"
#include "print/pagelayout.h"
#include "recordingprinter.h"
#include "toolkit/fonts.h"

#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using co2::test::CapturedStderr;
using co2::test::RecordingPrinter;

namespace {

constexpr int kDpi = 300;
const QString kFixture = co2::test::fixtureCopy(QStringLiteral("passport_no_commondata.co2"));

bool havePoppler()
{
    for (const char* tool : {"pdftotext", "pdftoppm", "pdfinfo"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return false;
    }
    return true;
}

// The tool's standard output; its error output when it fails.
QString run(const char* tool, const QStringList& arguments)
{
    QProcess process;
    process.start(QStandardPaths::findExecutable(QString::fromLatin1(tool)), arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString::fromLatin1(tool) + QStringLiteral(" failed: ") +
               QString::fromUtf8(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Where the printable area lies on the paper, in printer pixels.
QRect printableArea(QPageSize::PageSizeId paper)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(kDpi);
    printer.setPageSize(QPageSize(paper));
    return printer.pageRect(QPrinter::DevicePixel).toRect();
}

// The offset of the darkest of `length` pixels from `from` on by `step`.
int darkest(const QImage& image, QPoint from, QPoint step, int length)
{
    int best = 0;
    for (int i = 1; i < length; ++i) {
        if (qGray(image.pixel(from + step * i)) < qGray(image.pixel(from + step * best)))
            best = i;
    }
    return best;
}

// The frame of the panel in `r` lies 2 pixels inside it, 1 pixel wide. The PDF puts the
// printable area at its margin in points, so a line may fall a pixel either way.
bool framedAt(const QImage& page, QPoint origin, const co2::PanelRect& r)
{
    const QPoint corner = origin + QPoint(r.left, r.top);
    const int middle = (r.bottom - r.top) / 2;
    const int right = r.right - r.left - 3;
    const int bottom = r.bottom - r.top - 3;
    return qAbs(darkest(page, corner + QPoint(-2, middle), QPoint(1, 0), 9) - 4) <= 1 &&
           qAbs(darkest(page, corner + QPoint(right - 4, middle), QPoint(1, 0), 9) - 4) <= 1 &&
           qAbs(darkest(page, corner + QPoint(20, -2), QPoint(0, 1), 9) - 4) <= 1 &&
           qAbs(darkest(page, corner + QPoint(20, bottom - 4), QPoint(0, 1), 9) - 4) <= 1;
}

} // namespace

class TestPrintCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void pdfHoldsThePassportPage();
    void paperIsChosenByName();
    void errors_data();
    void errors();
    void pdfKeepsItsInput();
    void refusedJobFails_data();
    void refusedJobFails();
    void folderOfFiftyPassports();
    void inputsThatAreNoPassports_data();
    void inputsThatAreNoPassports();

private:
    QTemporaryDir m_dir;
};

void TestPrintCommands::initTestCase()
{
    co2::installFontSubstitutions();
    QVERIFY(m_dir.isValid());
}

void TestPrintCommands::pdfHoldsThePassportPage()
{
    if (!havePoppler())
        QSKIP("poppler-utils (pdftotext, pdftoppm, pdfinfo) are not installed");
    const QString pdf = m_dir.filePath(QStringLiteral("page.pdf"));

    QCOMPARE(co2::runPdfCommand({kFixture}, false, pdf, kDpi, co2::Command::Paper::A4), 0);

    const QString info = run("pdfinfo", {pdf});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    QVERIFY2(info.contains(QStringLiteral("passport_no_commondata.co2  Копия:001")),
             qPrintable(info));
    const QString texts = run("pdftotext", {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // The file's header and signature, the defaults of the technical data it lacks, the
    // number repeated on the drawing, fixed texts and the "<<" labels.
    for (const char* expected :
         {"ЦСМ Урал", "г. Пермь", "12 марта 2001г.", "№ 0042", "ОАО Трубный завод",
          "дефектоскоп УД2-70", "П121-5,0-65-001", "_5920_", " Rz 5", "_19,90_", "ПАСПОРТ",
          "Технические данные", "2.9. Эквивалентная площадь", "Паспорт составил:", "<<"})
        QVERIFY2(texts.contains(QString::fromUtf8(expected)), expected);
    QCOMPARE(texts.count(QStringLiteral("№ 1187")), 2);
    QCOMPARE(texts.count(QStringLiteral("<<")), 2);

    const QString prefix = m_dir.filePath(QStringLiteral("page"));
    run("pdftoppm", {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-png"),
                     QStringLiteral("-singlefile"), pdf, prefix});
    const QImage page(prefix + QStringLiteral(".png"));
    // A4 at 300 pixels per inch.
    QVERIFY(qAbs(page.width() - 2480) <= 1 && qAbs(page.height() - 3508) <= 1);
    const QRect area = printableArea(QPageSize::A4);
    const co2::PageLayout layout =
        co2::layOutPage(area.width(), area.height(), 617, 763,
                        {QSize(617, 233), QSize(617, 239), QSize(617, 225), QSize(617, 63)});
    for (const co2::PanelRect& r : layout.rects)
        QVERIFY(framedAt(page, area.topLeft(), r));
}

void TestPrintCommands::paperIsChosenByName()
{
    if (!havePoppler())
        QSKIP("poppler-utils (pdfinfo) are not installed");
    const QString pdf = m_dir.filePath(QStringLiteral("letter.pdf"));

    QCOMPARE(co2::runPdfCommand({kFixture}, false, pdf, 150, co2::Command::Paper::Letter), 0);

    const QString info = run("pdfinfo", {pdf});
    QVERIFY2(info.contains(QStringLiteral("612 x 792 pts")), qPrintable(info));
}

void TestPrintCommands::errors_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");

    const QString missing = QStringLiteral(CO2_TEST_DATA "/missing.co2");
    QTest::newRow("missing file") << missing
                                  << QStringLiteral("Cannot open file \"%1\".\n").arg(missing);
    const auto written = [this](const char* name, const QByteArray& bytes) {
        QString path = m_dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return QString();
        return path;
    };
    const QString noPassport = QStringLiteral("File \"%1\" holds no passport.\n");
    for (const auto& [name, bytes] :
         {std::pair{"empty.co2", QByteArray()},
          std::pair{"passwd.co2", QByteArray("root:x:0:0:root:/root:/bin/bash\n")},
          std::pair{"random.co2", QByteArray("\x8f\x00\xff\x12=\x80\r\n\x01", 9)}}) {
        const QString path = written(name, bytes);
        QTest::newRow(name) << path << noPassport.arg(path);
    }
    const QString large = written("large.co2", QByteArray(2 * 1024 * 1024, ';'));
    QTest::newRow("over the cap")
        << large << QStringLiteral("File \"%1\" is larger than 1 MiB: no passport.\n").arg(large);
}

// An error ends with exit code 1 and its message on stderr, and writes no PDF and prints
// nothing.
void TestPrintCommands::errors()
{
    QFETCH(QString, file);
    QFETCH(QString, message);
    const QString pdf = m_dir.filePath(QStringLiteral("error.pdf"));

    CapturedStderr captured;
    const int pdfCode = co2::runPdfCommand({file}, false, pdf, kDpi, co2::Command::Paper::A4);
    const int printCode = co2::runPrintCommand({file}, false, QStringLiteral("no such printer"), 1);

    QCOMPARE(pdfCode, 1);
    QCOMPARE(printCode, 1);
    QCOMPARE(captured.text(), message + message);
    QVERIFY(!QFile::exists(pdf));
}

// The PDF must not overwrite the passport it shows, named directly or through a link.
void TestPrintCommands::pdfKeepsItsInput()
{
    const QString passport = m_dir.filePath(QStringLiteral("input.co2"));
    const QString link = m_dir.filePath(QStringLiteral("input.pdf"));
    QVERIFY(QFile::copy(kFixture, passport));
    QVERIFY(QFile::link(passport, link));
    QFile fixture(kFixture);
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    const QByteArray bytes = fixture.readAll();

    for (const QString& out : {passport, link}) {
        CapturedStderr captured;
        QCOMPARE(co2::runPdfCommand({passport}, false, out, kDpi, co2::Command::Paper::A4), 1);
        QCOMPARE(captured.text(),
                 QStringLiteral("The PDF file \"%1\" is the passport file.\n").arg(out));
    }
    QFile kept(passport);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), bytes);
}

void TestPrintCommands::refusedJobFails_data()
{
    co2::test::addRefusalRows();
}

// The spooler's refusal ends the command with its reason and exit code 1; no further copy is
// sent.
void TestPrintCommands::refusedJobFails()
{
    QFETCH(RecordingPrinter::Refusal, refusal);
    QFETCH(int, jobs);
    RecordingPrinter printer(QSize(2400, 2895));
    printer.refuse(refusal, QStringLiteral("Printer lab does not accept jobs"));

    CapturedStderr captured;
    const int code = co2::runPrintCommand({kFixture}, false, printer, 3);

    QCOMPARE(code, 1);
    QCOMPARE(captured.text(), QStringLiteral("Printer lab does not accept jobs.\n"));
    QCOMPARE(printer.jobs().size(), jobs);
}

// One page per passport, in name order, each with its own texts; a subfolder only on request.
void TestPrintCommands::folderOfFiftyPassports()
{
    if (!havePoppler())
        QSKIP("poppler-utils (pdftotext, pdftoppm, pdfinfo) are not installed");
    const QDir folder(m_dir.filePath(QStringLiteral("fifty")));
    QVERIFY(folder.mkpath(QStringLiteral("sub")));
    for (int i = 0; i < 50; ++i)
        co2::test::writePassport(folder, QStringLiteral("%1.co2").arg(i, 2, 10, QLatin1Char('0')),
                                 QStringLiteral("1 мая 2000г."), QStringLiteral("№ %1").arg(i),
                                 QStringLiteral("Заказчик-%1").arg(i), QString::number(i));
    co2::test::writePassport(folder, QStringLiteral("sub/x.co2"), {}, {},
                             QStringLiteral("Подпапка"), {});
    const QString pdf = m_dir.filePath(QStringLiteral("fifty.pdf"));

    CapturedStderr captured;
    QCOMPARE(co2::runPdfCommand({folder.path()}, false, pdf, 72, co2::Command::Paper::A4), 0);
    QVERIFY(captured.text().isEmpty());

    const QString info = run("pdfinfo", {pdf});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+50\\n"))),
             qPrintable(info));
    const QStringList pages =
        run("pdftotext", {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
            .split(QLatin1Char('\f'));
    for (int i = 0; i < 50; ++i) {
        QVERIFY2(pages.value(i).contains(QStringLiteral("Заказчик-%1 ").arg(i)) ||
                     pages.value(i).contains(QStringLiteral("Заказчик-%1\n").arg(i)),
                 qPrintable(QString::number(i)));
        QVERIFY(!pages.value(i).contains(QStringLiteral("Подпапка")));
    }
    QCOMPARE(co2::runPdfCommand({folder.path()}, true, pdf, 72, co2::Command::Paper::A4), 0);
    QVERIFY(run("pdfinfo", {pdf}).contains(QRegularExpression(QStringLiteral("Pages:\\s+51\\n"))));
}

void TestPrintCommands::inputsThatAreNoPassports_data()
{
    QTest::addColumn<bool>("withPassport");
    QTest::addColumn<int>("pages");

    QTest::newRow("a passport among them") << true << 1;
    QTest::newRow("no passport at all") << false << 0;
}

// Each is named on stderr and skipped, the others still printed; exit code 1 either way.
void TestPrintCommands::inputsThatAreNoPassports()
{
    QFETCH(bool, withPassport);
    QFETCH(int, pages);
    const QString foreign = m_dir.filePath(QStringLiteral("foreign.co2"));
    co2::test::writeProfileFile(foreign, QStringLiteral("[Other]\nKey=1\n"));
    const QString missing = m_dir.filePath(QStringLiteral("missing.co2"));
    QStringList inputs = {foreign, missing};
    if (withPassport)
        inputs.insert(1, kFixture);
    const QString pdf = m_dir.filePath(QStringLiteral("some.pdf"));
    QFile::remove(pdf);

    CapturedStderr captured;
    QCOMPARE(co2::runPdfCommand(inputs, false, pdf, 72, co2::Command::Paper::A4), 1);

    QCOMPARE(captured.text(),
             QStringLiteral("File \"%1\" holds no passport.\nCannot open file \"%2\".\n")
                 .arg(foreign, missing));
    QCOMPARE(QFile::exists(pdf), pages > 0);
    if (pages > 0 && havePoppler())
        QVERIFY(
            run("pdfinfo", {pdf}).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
}

QTEST_MAIN(TestPrintCommands)
#include "tst_printcommands.moc"
