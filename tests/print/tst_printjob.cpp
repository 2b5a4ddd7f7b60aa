// The print and printer set-up commands over a recording printer: jobs per copy, their names,
// the page's placement, refusals, cancelling, errors inside a copy. Not covered here: the
// panels' own drawing (tst_panelpainter) and Qt's printer and dialogs (tst_pdfexport).
#include "print/pagelayout.h"
#include "print/panelpainter.h"
#include "print/printjob.h"
#include "recordingprinter.h"
#include "scripteddialogs.h"
#include "toolkit/errorreport.h"
#include "toolkit/fonts.h"

#include <QTest>
#include <QTimer>

using co2::PanelContent;
using co2::PanelItem;
using co2::PrintRequest;
using namespace Qt::StringLiterals;
using co2::test::RecordingPrinter;
using co2::test::ScriptedDialogs;
using co2::test::ScriptedPrintDialog;

namespace {

using Panels = std::array<PanelContent, 4>;

// About a quarter of kPage each way, which keeps the tests that paint several copies cheap. The
// tests using it derive positions from layoutOf or check none at all.
const QSize kSmallPage(600, 724);
// The literal rectangles in placesThePanelsInTheirRectangles hold for this size alone, so a change
// here needs new numbers there.
const QSize kPage(2400, 2895);
// Holds no path separator, so jobTitle keeps it whole instead of cutting it down to a file name.
const QString kInitialCaption = QStringLiteral("ПАСПОТР СО-2");

// The box for a single document. Printing a list ends in a different text that gives the number of
// documents.
QString sentMessage(const QString& name)
{
    return QStringLiteral("Задание на печать документа ") + name +
           QStringLiteral(" отправлено Диспетчеру печати (Print Manager).");
}

const QString kBusyMessage =
    QStringLiteral("Формируется предыдущее задание печати. Дождитесь отправки задания "
                   "Диспетчеру печати (Print Manager).");

// The four empty panels of the form at their design sizes.
Panels formPanels()
{
    return {PanelContent{QSize(617, 233), {}}, PanelContent{QSize(617, 239), {}},
            PanelContent{QSize(617, 225), {}}, PanelContent{QSize(617, 63), {}}};
}

// A page of `design` without a passport's texts.
PrintRequest requestOver(const co2::FormDesign& design, const QString& caption = kInitialCaption)
{
    // The request keeps a pointer to `design`, so the design must outlive it. The callable hands
    // out a new, empty passport each time it is asked.
    return {caption, [] { return co2::Passport(); }, &design};
}

PanelItem blackPicture(const QRect& rect)
{
    PanelItem item;
    item.kind = PanelItem::Kind::Picture;
    item.rect = rect;
    item.picture = QStringLiteral(CO2_TEST_DATA "/print-black.svg");
    return item;
}

// `control` is the key under which Passport::setText stores the value, so the text drawn comes
// from the passport and not from the item. The rectangle ends at row 40 and therefore fits even
// the lowest panel, 63 high.
PanelItem fieldText(const QString& control)
{
    PanelItem item;
    item.control = control;
    item.rect = QRect(10, 10, 200, 30);
    item.fontHeight = 24;
    item.bold = true;
    return item;
}

// One panel alone, drawn as the page draws it.
QImage drawn(const PanelContent& panel, long double scale)
{
    // QImage leaves new pixels uninitialised. Comparing the result with a printed panel therefore
    // relies on DrawPanel covering the whole image, background included.
    QImage image(co2::scaledPanelSize(panel, scale), QImage::Format_RGB32);
    QPainter painter(&image);
    co2::DrawPanel(painter, panel, scale);
    return image;
}

// Cuts one panel out of a recorded page. The right and bottom of a PanelRect are exclusive, so the
// plain difference is the width: 2135 - 263 = 1872. The conversion is needed because QImage's
// comparison also looks at the format, and drawn() makes Format_RGB32.
QImage panelOf(const QImage& page, const co2::PanelRect& r)
{
    return page.copy(r.left, r.top, r.right - r.left, r.bottom - r.top)
        .convertToFormat(QImage::Format_RGB32);
}

// The layout the print command is expected to use for a page of this size. The four heights add up
// to 760, so the form's 763 leaves 3 over for the space around the panels.
co2::PageLayout layoutOf(QSize page)
{
    std::array<QSize, 4> sizes;
    const Panels panels = formPanels();
    for (std::size_t i = 0; i < 4; ++i)
        sizes[i] = panels[i].size;
    return co2::layOutPage(page.width(), page.height(), 617, 763, sizes);
}

// The boxes shown, each as its kind and text.
QStringList shownBoxes(const QList<ScriptedDialogs::Shown>& shown)
{
    // Kinds other than the two expected ones become "other: ", so an unexpected box makes a
    // comparison fail instead of passing unnoticed. The order of showing is kept, and tests rely
    // on it.
    QStringList boxes;
    for (const ScriptedDialogs::Shown& box : shown) {
        const bool info = box.kind == ScriptedDialogs::Kind::Information;
        const bool report = box.kind == ScriptedDialogs::Kind::ErrorReport;
        boxes << (info     ? QStringLiteral("information: ")
                  : report ? QStringLiteral("error report: ")
                           : QStringLiteral("other: ")) +
                     box.text;
    }
    return boxes;
}

QString information(const QString& text)
{
    return QStringLiteral("information: ") + text;
}

QString errorReport(const QString& text)
{
    return QStringLiteral("error report: ") + text;
}

} // namespace

// Holds no fields: the tests that print build their own printer, dialog and box recorder, so no
// job or answer carries over from one test to the next.
class TestPrintJob : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void jobTitle_data();
    void jobTitle();
    void printsOneJobPerCopy_data();
    void printsOneJobPerCopy();
    void placesThePanelsInTheirRectangles();
    void cancelledDialogPrintsNothing();
    void printsSeveralPassports();
    void refusedWhileAPageIsComposed();
    void drawsEachPanelAsItStandsThen();
    void errorInsideACopyAbandonsItsJob_data();
    void errorInsideACopyAbandonsItsJob();
    void setUpPrinter_data();
    void setUpPrinter();
};

// Qt Test runs this once before the first test, so the substitutions are in place before any panel
// text is drawn.
void TestPrintJob::initTestCase()
{
    co2::installFontSubstitutions();
}

// The rows fix two rules. The name starts after the last backslash, slash or colon, and the copy
// number is padded to at least three digits: 12 gives 012, while 1000 stays as it is.
void TestPrintJob::jobTitle_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("copy");
    QTest::addColumn<QString>("title");

    QTest::newRow("initial caption")
        << kInitialCaption << 1 << QStringLiteral("ПАСПОТР СО-2  Копия:001");
    QTest::newRow("Windows path") << QStringLiteral("C:\\PASSPORT\\0007.CO2") << 12
                                  << QStringLiteral("0007.CO2  Копия:012");
    QTest::newRow("Unix path") << QStringLiteral("/home/user/co2/0007.co2") << 3
                               << QStringLiteral("0007.co2  Копия:003");
    // With no slash at all, the drive's colon has to end the path part.
    QTest::newRow("drive without folder")
        << QStringLiteral("A:0007.CO2") << 1000 << QStringLiteral("0007.CO2  Копия:1000");
    // Mixed separators: cutting at the last slash alone would leave "old\a.co2".
    QTest::newRow("last separator counts")
        << QStringLiteral("C:\\co2/old\\a.co2") << 7 << QStringLiteral("a.co2  Копия:007");
}

void TestPrintJob::jobTitle()
{
    QFETCH(QString, caption);
    QFETCH(int, copy);
    QFETCH(QString, title);

    QCOMPARE(co2::jobTitle(caption, copy), title);
}

void TestPrintJob::printsOneJobPerCopy_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("name");

    QTest::newRow("no file named") << kInitialCaption << kInitialCaption;
    QTest::newRow("file opened") << QStringLiteral("C:\\CO2\\0007.co2")
                                 << QStringLiteral("0007.co2");
}

void TestPrintJob::printsOneJobPerCopy()
{
    QFETCH(QString, caption);
    QFETCH(QString, name);
    RecordingPrinter printer(kSmallPage);
    ScriptedPrintDialog dialog;
    dialog.chooseNext(3);
    // Not passed to the command, so it has to exist before printing starts in order to receive the
    // boxes.
    ScriptedDialogs boxes;
    const co2::FormDesign design(formPanels());

    co2::printPassport(printer, dialog, requestOver(design, caption));

    QCOMPARE(printer.jobs().size(), 3);
    for (int i = 0; i < 3; ++i) {
        const RecordingPrinter::Job& job = printer.jobs()[i];
        // The literal "00" suits copy numbers of one digit only; more than nine copies here would
        // need real padding.
        QCOMPARE(job.title, name + QStringLiteral("  Копия:00%1").arg(i + 1));
        QVERIFY(job.ended);
        QVERIFY(!job.aborted);
    }
    // The dialog gets the bare file name, without the folder and without the copy suffix that the
    // job titles carry.
    QCOMPARE(dialog.documentName(), name);
    QVERIFY(!printer.isPrinting());
    QCOMPARE(shownBoxes(boxes.shown()), QStringList{information(sentMessage(name))});
}

// Each panel's frame lies 2 pixels inside its rectangle, the rectangle is white up to its
// right and bottom edges, and nothing reaches past them: the gaps and margins stay unpainted.
void TestPrintJob::placesThePanelsInTheirRectangles()
{
    RecordingPrinter printer(kPage);
    ScriptedPrintDialog dialog;
    dialog.chooseNext(1);
    ScriptedDialogs boxes;
    Panels panels = formPanels();
    // Reaches past the title panel's right edge.
    panels[0].items.push_back(blackPicture(QRect(600, 20, 100, 20)));
    const co2::FormDesign design(panels);

    co2::printPassport(printer, dialog, requestOver(design));

    // value(0) yields a default job when none was recorded, so a failed print shows up as a failed
    // comparison and not as an out-of-range access.
    const QImage page = printer.jobs().value(0).page;
    const QRgb black = qRgb(0, 0, 0);
    const QRgb white = qRgb(255, 255, 255);
    const QRgb none = RecordingPrinter::kUnpainted;
    // Each panel is 1872 pixels wide, a scale of about 3.03 over the design's 617. The first is
    // 996 - 289 = 707 high, which is 233 at that scale, and 4 unpainted pixels separate one panel
    // from the next.
    const std::array<co2::PanelRect, 4> expected = {{{263, 289, 2135, 996},
                                                     {263, 1000, 2135, 1725},
                                                     {263, 1729, 2135, 2411},
                                                     {263, 2415, 2135, 2606}}};
    for (const co2::PanelRect& r : expected) {
        QCOMPARE(page.pixel(r.left + 2, r.top + 2), black);
        // Right and bottom are exclusive: the last pixel inside is right - 1, so a frame 2 pixels
        // further in lies at right - 3.
        QCOMPARE(page.pixel(r.right - 3, r.bottom - 3), black);
        QCOMPARE(page.pixel(r.left, r.top), white);
        QCOMPARE(page.pixel(r.right - 1, r.bottom - 1), white);
        QCOMPARE(page.pixel(r.left - 1, r.top), none);
        QCOMPARE(page.pixel(r.left, r.top - 1), none);
        QCOMPARE(page.pixel(r.right, r.bottom - 1), none);
        QCOMPARE(page.pixel(r.right - 1, r.bottom), none);
    }
    // The picture covers design rows 20 to 39, about 61 to 121 pixels below the panel's top, so 75
    // falls well inside it. Its columns would run on to about 2124 pixels from the panel's left,
    // but the panel ends at 1872: column 2134 is black and 2135 must stay unpainted.
    const int pictureRow = 289 + 25 * 3;
    QCOMPARE(page.pixel(2134, pictureRow), black);
    QCOMPARE(page.pixel(2135, pictureRow), none);
}

void TestPrintJob::cancelledDialogPrintsNothing()
{
    RecordingPrinter printer(kSmallPage);
    ScriptedPrintDialog dialog;
    // Zero copies stands for a cancelled dialog.
    dialog.chooseNext(0);
    ScriptedDialogs boxes;
    const co2::FormDesign design(formPanels());

    co2::printPassport(printer, dialog, requestOver(design));

    QCOMPARE(dialog.timesAsked(), 1);
    QVERIFY(printer.jobs().isEmpty());
    QVERIFY(boxes.shown().isEmpty());
}

// The dialog once for all, then each passport's copies in the given order, and one message;
// a cancelled dialog, an empty list and a busy printer print nothing.
void TestPrintJob::printsSeveralPassports()
{
    RecordingPrinter printer(kSmallPage);
    ScriptedPrintDialog dialog;
    dialog.chooseNext(2);
    ScriptedDialogs boxes;
    const co2::FormDesign design(formPanels());
    const QList<PrintRequest> requests = {requestOver(design, u"/lab/2024/b.co2"_s),
                                          requestOver(design, u"/lab/a.co2"_s)};

    co2::printPassports(printer, dialog, requests);

    QStringList titles;
    for (const RecordingPrinter::Job& job : printer.jobs())
        titles.append(job.title + (job.ended ? u""_s : u" not ended"_s));
    QCOMPARE(titles, (QStringList{u"b.co2  Копия:001"_s, u"b.co2  Копия:002"_s,
                                  u"a.co2  Копия:001"_s, u"a.co2  Копия:002"_s}));
    QCOMPARE(dialog.timesAsked(), 1);
    QCOMPARE(dialog.documentName(), u"b.co2"_s);
    // takeShown also empties the record, so the comparison at the end sees only the boxes shown
    // from here on.
    QCOMPARE(shownBoxes(boxes.takeShown()),
             QStringList{information(u"Задания на печать документов (2) отправлены Диспетчеру "
                                     "печати (Print Manager)."_s)});

    // The empty list must return before the dialog: the count below rises from 1 to 2 through the
    // cancelled call alone.
    co2::printPassports(printer, dialog, {});
    dialog.chooseNext(0);
    co2::printPassports(printer, dialog, requests);
    QCOMPARE(dialog.timesAsked(), 2);
    dialog.chooseNext(1);
    // The timer can fire only once printPassport runs the event loop, so the list arrives while
    // that job is busy. The lambda's references stay valid because this happens before the
    // function returns.
    QTimer::singleShot(0, [&] { co2::printPassports(printer, dialog, requests); });
    co2::printPassport(printer, dialog, requests.first());
    // Two passports with two copies each made 4 jobs, and the single print adds the fifth. The
    // empty, cancelled and refused calls add none.
    QCOMPARE(printer.jobs().size(), 5);
    QCOMPARE(shownBoxes(boxes.shown()),
             QStringList({information(kBusyMessage), information(sentMessage(u"b.co2"_s))}));
}

// A print command that arrives while a page is composed, as the window's events run between
// panels, is refused with a message and leaves the running job alone.
void TestPrintJob::refusedWhileAPageIsComposed()
{
    RecordingPrinter printer(kSmallPage);
    ScriptedPrintDialog dialog;
    dialog.chooseNext(2);
    ScriptedDialogs boxes;
    const co2::FormDesign design(formPanels());
    const PrintRequest request = requestOver(design);
    // Queued before printing starts, it fires at the first run of events inside the outer call,
    // which makes the second command a nested one.
    QTimer::singleShot(0, [&] { co2::printPassport(printer, dialog, request); });

    co2::printPassport(printer, dialog, request);

    // The refusal comes before the dialog, so only the outer command asks.
    QCOMPARE(dialog.timesAsked(), 1);
    QCOMPARE(printer.jobs().size(), 2);
    QVERIFY(printer.jobs()[0].ended && printer.jobs()[1].ended);
    // The busy box comes first because it appears during the job, while the sent message follows
    // the last copy.
    QCOMPARE(shownBoxes(boxes.shown()),
             QStringList({information(kBusyMessage), information(sentMessage(kInitialCaption))}));
}

// An edit made while the job runs shows in the panels drawn after it, not in those before.
void TestPrintJob::drawsEachPanelAsItStandsThen()
{
    RecordingPrinter printer(kSmallPage);
    ScriptedPrintDialog dialog;
    dialog.chooseNext(1);
    ScriptedDialogs boxes;
    Panels panels = formPanels();
    panels[0].items.push_back(fieldText(u"OwnerFirmEdit"_s));
    panels[3].items.push_back(fieldText(u"PoveritelEdit"_s));
    const co2::FormDesign design(panels);
    co2::Passport before;
    before.setText(u"OwnerFirmEdit"_s, u"ДО"_s);
    before.setText(u"PoveritelEdit"_s, u"ДО"_s);
    co2::Passport after;
    after.setText(u"OwnerFirmEdit"_s, u"ПОСЛЕ"_s);
    after.setText(u"PoveritelEdit"_s, u"ПОСЛЕ"_s);
    co2::Passport current = before;
    // Runs when events are first processed during the job, after panel 0 is drawn and before panel
    // 3. The request's callable returns `current` by value on each call, so the change reaches
    // only panels that ask later.
    QTimer::singleShot(0, [&] { current = after; });

    co2::printPassport(printer, dialog, {kInitialCaption, [&] { return current; }, &design});

    const QImage page = printer.jobs().value(0).page;
    const co2::PageLayout layout = layoutOf(kSmallPage);
    QCOMPARE(panelOf(page, layout.rects[0]), drawn(design.panel(0, before), layout.M));
    QCOMPARE(panelOf(page, layout.rects[3]), drawn(design.panel(3, after), layout.M));
    // Shows that the two passports really draw differently; without this the comparisons above
    // could pass on identical images.
    QVERIFY(panelOf(page, layout.rects[3]) != drawn(design.panel(3, before), layout.M));
}

void TestPrintJob::errorInsideACopyAbandonsItsJob_data()
{
    QTest::addColumn<QSize>("pageSize");
    QTest::addColumn<int>("itemLeft");
    QTest::addColumn<QString>("report");

    // At this size the column's right edge lies past 32767.
    QTest::newRow("page too large to lay out")
        << QSize(40000, 40000) << 0 << QStringLiteral("Integer overflow.");
    // 60000 is above 32767, the largest signed 16-bit value. Two panels are already drawn when the
    // third fails, so the error strikes in the middle of an open job.
    QTest::newRow("third panel's text beyond 16 bits")
        << kSmallPage << 60000 << QStringLiteral("Range check error.");
}

void TestPrintJob::errorInsideACopyAbandonsItsJob()
{
    QFETCH(QSize, pageSize);
    QFETCH(int, itemLeft);
    QFETCH(QString, report);
    RecordingPrinter printer(pageSize);
    ScriptedPrintDialog dialog;
    dialog.chooseNext(2);
    ScriptedDialogs boxes;
    Panels panels = formPanels();
    PanelItem text;
    text.rect = QRect(itemLeft, 10, 50, 16);
    text.fontHeight = 12;
    text.text = QStringLiteral("№ 0007");
    panels[2].items.push_back(text);
    const co2::FormDesign failing(panels);

    // runGuarded turns the error leaving printPassport into an error report box, which is checked
    // below.
    co2::runGuarded([&] { co2::printPassport(printer, dialog, requestOver(failing)); });

    // Two copies were asked for, but the error ends the command during the first, so the second
    // job never begins and no sent message appears.
    QCOMPARE(printer.jobs().size(), 1);
    QVERIFY(printer.jobs()[0].aborted);
    QVERIFY(!printer.jobs()[0].ended);
    QVERIFY(!printer.isPrinting());
    QCOMPARE(shownBoxes(boxes.takeShown()), QStringList{errorReport(report)});

    // A further print on the same printer must succeed: an error must not leave the command in its
    // busy state, which would refuse this call.
    printer.setPageSize(kSmallPage);
    const co2::FormDesign design(formPanels());
    dialog.chooseNext(1);
    co2::printPassport(printer, dialog, requestOver(design));
    QCOMPARE(printer.jobs().size(), 2);
    QVERIFY(printer.jobs()[1].ended);
    QCOMPARE(shownBoxes(boxes.shown()), QStringList{information(sentMessage(kInitialCaption))});
}

// `applied` is the flag the dialog is expected to record: true without a running job and false
// during one, whatever the user answers.
void TestPrintJob::setUpPrinter_data()
{
    QTest::addColumn<bool>("printing");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<bool>("applied");
    QTest::addColumn<QString>("report");

    QTest::newRow("confirmed") << false << true << true << QString();
    QTest::newRow("cancelled") << false << false << true << QString();
    QTest::newRow("confirmed during a job")
        << true << true << false << QStringLiteral("Printing in progress.");
    QTest::newRow("cancelled during a job") << true << false << false << QString();
}

void TestPrintJob::setUpPrinter()
{
    QFETCH(bool, printing);
    QFETCH(bool, confirm);
    QFETCH(bool, applied);
    QFETCH(QString, report);
    RecordingPrinter printer(kSmallPage);
    ScriptedPrintDialog dialog;
    dialog.confirmSetUp(confirm);
    ScriptedDialogs boxes;
    // The job is begun and never ended, so the printer counts as printing throughout the set-up
    // call.
    if (printing)
        printer.begin(QStringLiteral("running"));

    co2::runGuarded([&] { co2::setUpPrinter(printer, dialog); });

    // One entry means the dialog opens exactly once, even during a job. Only confirming it then
    // leads to a report; cancelling stays silent.
    QCOMPARE(dialog.setUpCalls(), QList<bool>{applied});
    QCOMPARE(printer.isPrinting(), printing);
    const QStringList reports = report.isEmpty() ? QStringList() : QStringList{errorReport(report)};
    QCOMPARE(shownBoxes(boxes.shown()), reports);
}

// Supplies main with the application object and event handling that fonts and timers need. The moc
// output is included after it because the Q_OBJECT class is defined in a source file, not in a
// header.
QTEST_MAIN(TestPrintJob)
#include "tst_printjob.moc"
