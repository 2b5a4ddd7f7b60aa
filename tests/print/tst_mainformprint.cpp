// The editor window's print commands and the panel routines over the real form, printing into a
// recording printer. Not covered here: the steps of the print command (tst_printjob) and Qt's
// printer (tst_pdfexport, tst_printcommands).
#include "editor/mainform.h"
#include "editor/printpreview.h"
#include "filesupport.h"
#include "modalanswer.h"
#include "passport/filecommands.h"
#include "passport/history.h"
#include "passport/passport.h"
#include "print/pagelayout.h"
#include "print/panelpainter.h"
#include "print/passportpanels.h"
#include "print/printjob.h"
#include "recordingprinter.h"
#include "scripteddialogs.h"
#include "toolkit/controls.h"
#include "toolkit/fonts.h"

#include <QAction>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using co2::test::RecordingPrinter;
using co2::test::ScriptedDialogs;
using co2::test::ScriptedPrintDialog;

namespace {

const QSize kPage(2400, 2895);
// The rectangles of the four panels on that page.
const std::array<QRect, 4> kPanelRects = {
    QRect(QPoint(263, 289), QPoint(2134, 995)), QRect(QPoint(263, 1000), QPoint(2134, 1724)),
    QRect(QPoint(263, 1729), QPoint(2134, 2410)), QRect(QPoint(263, 2415), QPoint(2134, 2605))};

long double pageScale()
{
    const std::array<QSize, 4> sizes = {QSize(617, 233), QSize(617, 239), QSize(617, 225),
                                        QSize(617, 63)};
    return co2::layOutPage(kPage.width(), kPage.height(), 617, 763, sizes).M;
}

// The panel's routine drawing the form's passport into an image of the panel's size.
QImage routineImage(const TMainForm& form, std::size_t panel, long double scale)
{
    const co2::FormDesign& design = co2::FormDesign::passportForm();
    QImage image(co2::scaledPanelSize(design.panel(panel), scale), QImage::Format_RGB32);
    QPainter painter(&image);
    co2::printedPanels.at(panel)(painter, design, form.passport(), scale);
    return image;
}

// Equal up to anti-aliasing: Qt's glyph cache may shade a text's edge pixels a little
// differently from one drawing to the next.
bool sameDrawing(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (qAbs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 32)
                return false;
        }
    }
    return true;
}

void setText(TMainForm& form, const char* control, const QString& text)
{
    co2::setControlText(form.findChild<QWidget*>(QLatin1String(control)), text);
}

// A form printing into `printer`, the print dialog answered by `dialog`.
struct PrintingForm
{
    PrintingForm() { form.printer().replace(printer, dialog); }

    TMainForm form{1.0};
    RecordingPrinter printer{kPage};
    ScriptedPrintDialog dialog;
    ScriptedDialogs boxes;
};

} // namespace

class TestMainFormPrint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void printsThePanelsAsTheRoutinesDrawThem_data();
    void printsThePanelsAsTheRoutinesDrawThem();
    void editsDuringTheJobShowInLaterPanels();
    void windowlessPrintIsTheSamePage_data();
    void windowlessPrintIsTheSamePage();
    void printButtonAndPrinterSetUp();
    void printJoinsJournal();
    void refusedJobIsAnError_data();
    void refusedJobIsAnError();
    void previewPrintsThroughThePrintCommand_data();
    void previewPrintsThroughThePrintCommand();
    void routinesSizeTheirBitmaps_data();
    void routinesSizeTheirBitmaps();
};

void TestMainFormPrint::initTestCase()
{
    co2::installFontSubstitutions();
}

void TestMainFormPrint::printsThePanelsAsTheRoutinesDrawThem_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("title");

    QTest::newRow("no file named") << QString() << QStringLiteral("ПАСПОТР СО-2  Копия:001");
    QTest::newRow("file opened") << QStringLiteral("C:\\CO2\\0042.co2")
                                 << QStringLiteral("0042.co2  Копия:001");
}

void TestMainFormPrint::printsThePanelsAsTheRoutinesDrawThem()
{
    QFETCH(QString, caption);
    QFETCH(QString, title);
    PrintingForm f;
    if (!caption.isEmpty())
        f.form.setWindowTitle(caption);
    f.dialog.chooseNext(1);

    f.form.findChild<QAction*>(QStringLiteral("Print"))->trigger();

    QCOMPARE(f.printer.jobs().size(), 1);
    const RecordingPrinter::Job& job = f.printer.jobs().first();
    QCOMPARE(job.title, title);
    QVERIFY(job.ended);
    for (std::size_t i = 0; i < 4; ++i)
        QVERIFY(sameDrawing(job.page.copy(kPanelRects[i]), routineImage(f.form, i, pageScale())));
    QCOMPARE(f.boxes.shown().size(), 1);
}

// The window's events run between panels: an edit made then is missing from the title panel,
// already drawn, and present in the signature panel.
void TestMainFormPrint::editsDuringTheJobShowInLaterPanels()
{
    PrintingForm f;
    f.dialog.chooseNext(1);
    const QImage titleBefore = routineImage(f.form, 0, pageScale());
    QTimer::singleShot(0, [&] {
        setText(f.form, "OwnerFirmEdit", QStringLiteral("ОАО Трубный завод"));
        setText(f.form, "PoveritelEdit", QStringLiteral("Иванов И.И."));
    });

    f.form.findChild<QAction*>(QStringLiteral("Print"))->trigger();

    const QImage page = f.printer.jobs().value(0).page;
    QVERIFY(sameDrawing(page.copy(kPanelRects[0]), titleBefore));
    QVERIFY(!sameDrawing(routineImage(f.form, 0, pageScale()), titleBefore));
    QVERIFY(sameDrawing(page.copy(kPanelRects[3]), routineImage(f.form, 3, pageScale())));
}

void TestMainFormPrint::windowlessPrintIsTheSamePage_data()
{
    QTest::addColumn<QString>("fixture");

    QTest::newRow("whole passport") << co2::test::fixtureCopy(QStringLiteral("passport_full.co2"));
    QTest::newRow("without CommonData")
        << co2::test::fixtureCopy(QStringLiteral("passport_no_commondata.co2"));
}

// The editor's print of a loaded passport and the command line's print of the same file, which
// builds no window, give the same page pixel for pixel.
void TestMainFormPrint::windowlessPrintIsTheSamePage()
{
    QFETCH(QString, fixture);
    const co2::Passport read =
        co2::FormDesign::passportForm().completed(co2::Passport::readFile(fixture));
    const co2::PrintRequest windowlessRequest{fixture,
                                              [&]() -> const co2::Passport& { return read; }};
    // The first drawing of the block's lettering at a size is shaded a little differently by
    // Qt's glyph cache than every later one: a page printed first keeps the comparison exact.
    RecordingPrinter warmUp(kPage);
    co2::printCopy(warmUp, windowlessRequest, 1);

    PrintingForm f;
    f.form.LoadFromFile(fixture);
    f.form.setWindowTitle(fixture);
    f.dialog.chooseNext(1);
    f.form.findChild<QAction*>(QStringLiteral("Print"))->trigger();
    RecordingPrinter windowless(kPage);
    co2::printCopy(windowless, windowlessRequest, 1);

    QCOMPARE(read, f.form.passport());
    QCOMPARE(windowless.jobs().value(0).title, f.printer.jobs().value(0).title);
    QCOMPARE(windowless.jobs().value(0).page, f.printer.jobs().value(0).page);
}

// A print of the file the caption names joins its journal with the copies made, marked unsaved
// once the fields differ from the file; with no file named nothing is recorded anywhere.
void TestMainFormPrint::printJoinsJournal()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("p.co2"));
    PrintingForm f;
    f.form.SaveToFile(path);
    f.form.setWindowTitle(path);
    f.dialog.chooseNext(2);
    f.form.findChild<QAction*>(QStringLiteral("Print"))->trigger();
    setText(f.form, "TownEdit", QStringLiteral("не записано"));
    f.dialog.chooseNext(1);
    f.form.findChild<QAction*>(QStringLiteral("Print"))->trigger();
    f.form.setWindowTitle(co2::initialCaption);
    f.dialog.chooseNext(1);
    f.form.findChild<QAction*>(QStringLiteral("Print"))->trigger();

    const QList<co2::PassportEvent> events = co2::PassportHistory(path).events();
    QCOMPARE(events.size(), 3);
    QCOMPARE(events[1].kind, co2::PassportEventKind::Printed);
    QCOMPARE(events[1].copies, 2);
    QCOMPARE(events[1].note, QString());
    QCOMPARE(events[1].sha256, co2::sha256Of(co2::test::readBytes(path)));
    QCOMPARE(events[2].note, QStringLiteral("unsaved"));
    QCOMPARE(f.printer.jobs().size(), 4);
    QVERIFY(!QFileInfo::exists(QStringLiteral(".co2history")));
}

void TestMainFormPrint::previewPrintsThroughThePrintCommand_data()
{
    QTest::addColumn<bool>("print");

    QTest::newRow("printed from the preview") << true;
    QTest::newRow("preview closed") << false;
}

// The real preview shows the one page the print command draws; its print button runs the print
// command itself: the print dialog, a job per copy named by the file, the closing message.
void TestMainFormPrint::previewPrintsThroughThePrintCommand()
{
    QFETCH(bool, print);
    PrintingForm f;
    f.form.setWindowTitle(QStringLiteral("/lab/0042.co2"));
    if (print)
        f.dialog.chooseNext(2);
    int pages = 0;
    co2::test::ModalAnswer modal([&](QWidget* window) {
        auto* preview = qobject_cast<co2::PrintPreviewDialog*>(window);
        if (!preview)
            return;
        pages = preview->preview()->pageCount();
        const char* button = print ? "PreviewPrint" : "PreviewClose";
        preview->findChild<QAction*>(QLatin1String(button))->trigger();
    });

    f.form.findChild<QAction*>(QStringLiteral("Preview"))->trigger();

    QVERIFY(modal.acted());
    QVERIFY(!modal.forced());
    QCOMPARE(pages, 1);
    QCOMPARE(f.form.printer().systemPrinter().docName(), QStringLiteral("0042.co2  Копия:001"));
    QStringList titles;
    for (const RecordingPrinter::Job& job : f.printer.jobs())
        titles.append(job.title);
    const QStringList expected = {"0042.co2  Копия:001", "0042.co2  Копия:002"};
    QCOMPARE(titles, print ? expected : QStringList());
    QCOMPARE(f.dialog.timesAsked(), print ? 1 : 0);
    QCOMPARE(f.boxes.shown().size(), print ? 1 : 0);
    QVERIFY(!f.printer.isPrinting());
}

void TestMainFormPrint::printButtonAndPrinterSetUp()
{
    PrintingForm f;
    f.dialog.chooseNext(0);
    f.dialog.confirmSetUp(true);

    f.form.findChild<QToolButton*>(QStringLiteral("PrintSpeedButton"))->click();
    f.form.findChild<QAction*>(QStringLiteral("SetPrinter"))->trigger();

    QCOMPARE(f.dialog.timesAsked(), 1);
    QVERIFY(f.printer.jobs().isEmpty());
    QCOMPARE(f.dialog.setUpCalls(), QList<bool>{true});
    QVERIFY(f.boxes.shown().isEmpty());
}

void TestMainFormPrint::refusedJobIsAnError_data()
{
    co2::test::addRefusalRows();
}

// The window reports the spooler's refusal, and never says the job was sent.
void TestMainFormPrint::refusedJobIsAnError()
{
    QFETCH(RecordingPrinter::Refusal, refusal);
    QFETCH(int, jobs);
    PrintingForm f;
    f.dialog.chooseNext(2);
    f.printer.refuse(refusal, QStringLiteral("Printer lab refused the job: not accepting jobs"));

    f.form.findChild<QToolButton*>(QStringLiteral("PrintSpeedButton"))->click();

    QCOMPARE(f.printer.jobs().size(), jobs);
    QCOMPARE(f.boxes.shown().size(), 1);
    QCOMPARE(f.boxes.shown().at(0).kind, ScriptedDialogs::Kind::ErrorReport);
    QCOMPARE(f.boxes.shown().at(0).text,
             QStringLiteral("Printer lab refused the job: not accepting jobs."));
    QVERIFY(!f.printer.isPrinting());
}

void TestMainFormPrint::routinesSizeTheirBitmaps_data()
{
    QTest::addColumn<int>("panel");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("arrows");

    // At 3.5 the "<<" labels of the title and signature panels lie from (2072, 28) and
    // (2044, 28); the other panels have none there.
    QTest::newRow("title") << 0 << QSize(2159, 815) << QRect(2072, 28, 56, 56);
    QTest::newRow("technical data") << 1 << QSize(2159, 836) << QRect();
    QTest::newRow("picture") << 2 << QSize(2159, 787) << QRect();
    QTest::newRow("signature") << 3 << QSize(2159, 220) << QRect(2044, 28, 56, 56);
}

void TestMainFormPrint::routinesSizeTheirBitmaps()
{
    QFETCH(int, panel);
    QFETCH(QSize, size);
    QFETCH(QRect, arrows);
    TMainForm form(1.0);

    const QImage image = routineImage(form, static_cast<std::size_t>(panel), 3.5);

    QCOMPARE(image.size(), size);
    QCOMPARE(image.pixel(2, 2), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(1, 1), qRgb(255, 255, 255));
    bool ink = false;
    for (int y = arrows.top(); y <= arrows.bottom(); ++y)
        for (int x = arrows.left(); x <= arrows.right(); ++x)
            ink = ink || qGray(image.pixel(x, y)) < 64;
    QCOMPARE(ink, !arrows.isNull());
}

QTEST_MAIN(TestMainFormPrint)
#include "tst_mainformprint.moc"
