// The editor window as its form description builds it, at the designed size (factor 1): every
// control of the passport page with its place, font, limit and default text, the panels, the
// tool bar, the menu, the scroll box, the tab order, and the scaling to another screen.
// What the fields do is tst_editorbehaviour's.
#include "editor/mainform.h"
#include "toolkit/edit.h"
#include "toolkit/maskedit.h"
#include "toolkit/picture.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Selects the branch of pageControls() that checks a table row, and decides which palette roles
// colours() looks at. A new kind needs a case in that switch, or its controls pass with the common
// checks alone.
enum class Kind
{
    Label,
    Edit,
    Mask,
    Picture
};

// One row of the table below: what a control must look like at factor 1. pageControls() compares
// it with the live widget, panels() uses the order of the rows, and tabOrder() uses the tab
// numbers.
struct Control
{
    // The object name by which findChild() reaches the widget. It also names the data row, so a
    // failure report tells which control is wrong.
    const char* name;
    Kind kind;
    // Object name of the direct parent. Rows of one panel are picked out by this string, so it has
    // to match the names in panelOrder and panels_data().
    const char* panel;
    // Relative to the panel, not to the page or the window.
    QRect geometry;
    int fontHeight; // 0: shows no text
    bool bold;
    int limit; // 0: none
    // The whole edit mask with its two trailing sections, as in "_99,99_;1;_"; empty for a control
    // that is not a Mask.
    QString mask;
    // The text right after construction. For a Mask it includes the literal characters and blanks,
    // so "_19,90_" keeps its underscores.
    QString text;
    // The numbers start again at 0 in each panel, so they order fields only within their own
    // panel; panelOrder settles the rest.
    int tab; // -1: takes no focus
};

// The passport page, panel by panel, in the order in which each panel holds its controls.
const Control page[] = {
    {"NameDocumentLabel",
     Kind::Label,
     "TitlePanel",
     {263, 49, 74, 18},
     15,
     true,
     0,
     u""_s,
     u"ПАСПОРТ"_s,
     -1},
    {"Label1",
     Kind::Label,
     "TitlePanel",
     {160, 71, 333, 18},
     15,
     true,
     0,
     u""_s,
     u"стандартного образца СО-2 по ГОСТ 14782-86"_s,
     -1},
    {"OwnerLabel",
     Kind::Label,
     "TitlePanel",
     {17, 90, 226, 15},
     12,
     false,
     0,
     u""_s,
     u"1.1. Наименование владельца образца"_s,
     -1},
    {"NumberLabel",
     Kind::Label,
     "TitlePanel",
     {17, 130, 216, 15},
     12,
     false,
     0,
     u""_s,
     u"1.2. Регистрационный номер образца"_s,
     -1},
    {"Label2",
     Kind::Label,
     "TitlePanel",
     {17, 150, 529, 15},
     12,
     false,
     0,
     u""_s,
     u"1.3. Определение характеристик образца проводилось следующими средствами измерений"_s,
     -1},
    {"Label12",
     Kind::Label,
     "TitlePanel",
     {375, 130, 115, 15},
     12,
     false,
     0,
     u""_s,
     u", дата изготовления:"_s,
     -1},
    {"Label25", Kind::Label, "TitlePanel", {592, 8, 16, 16}, 14, false, 0, u""_s, u"<<"_s, -1},
    {"CO_2NumberEdit",
     Kind::Edit,
     "TitlePanel",
     {247, 130, 106, 16},
     12,
     false,
     20,
     u""_s,
     u"№ _______"_s,
     5},
    {"OwnerFirmEdit",
     Kind::Edit,
     "TitlePanel",
     {39, 110, 562, 16},
     13,
     true,
     100,
     u""_s,
     u"Ворселан"_s,
     4},
    {"Ref1Edit",
     Kind::Edit,
     "TitlePanel",
     {37, 170, 564, 16},
     12,
     false,
     100,
     u""_s,
     u"ультразвуковой дефектоскоп УД2-12"_s,
     7},
    {"Ref2Edit",
     Kind::Edit,
     "TitlePanel",
     {37, 190, 564, 16},
     12,
     false,
     100,
     u""_s,
     u"штангенциркуль №3388, микрометр №1290"_s,
     8},
    {"Ref3Edit",
     Kind::Edit,
     "TitlePanel",
     {37, 210, 284, 16},
     12,
     false,
     100,
     u""_s,
     u"ультразвуковой преобразователь"_s,
     9},
    {"PEP_List_Edit",
     Kind::Edit,
     "TitlePanel",
     {325, 210, 276, 16},
     12,
     false,
     100,
     u""_s,
     u" П121-2,5-40-002"_s,
     10},
    {"NumberProtocolEdit",
     Kind::Edit,
     "TitlePanel",
     {351, 50, 98, 16},
     15,
     true,
     10,
     u""_s,
     u"№ 0000"_s,
     3},
    {"TownEdit",
     Kind::Edit,
     "TitlePanel",
     {23, 28, 226, 16},
     12,
     false,
     50,
     u""_s,
     u"г. Новоборск"_s,
     1},
    {"HeaderDataEdit",
     Kind::Edit,
     "TitlePanel",
     {439, 8, 146, 16},
     12,
     false,
     50,
     u""_s,
     u"  6 мая 2000г."_s,
     2},
    {"DateProductEdit",
     Kind::Edit,
     "TitlePanel",
     {503, 130, 98, 16},
     12,
     false,
     20,
     u""_s,
     u" 1999г."_s,
     6},
    {"PoveritelFirmEdit",
     Kind::Edit,
     "TitlePanel",
     {23, 8, 226, 16},
     13,
     true,
     100,
     u""_s,
     u"Ворселан"_s,
     0},
    {"Label14",
     Kind::Label,
     "TecnicalPanel",
     {253, 9, 159, 18},
     15,
     true,
     0,
     u""_s,
     u"Технические данные"_s,
     -1},
    {"Label15",
     Kind::Label,
     "TecnicalPanel",
     {9, 34, 129, 15},
     12,
     false,
     0,
     u""_s,
     u"2.1. Размеры:  ширина"_s,
     -1},
    {"Label16",
     Kind::Label,
     "TecnicalPanel",
     {262, 34, 44, 15},
     12,
     false,
     0,
     u""_s,
     u",  длина"_s,
     -1},
    {"Label17",
     Kind::Label,
     "TecnicalPanel",
     {432, 34, 58, 15},
     12,
     false,
     0,
     u""_s,
     u",  толщина"_s,
     -1},
    {"Label18",
     Kind::Label,
     "TecnicalPanel",
     {9, 54, 82, 15},
     12,
     false,
     0,
     u""_s,
     u"2.2. Материал:"_s,
     -1},
    {"Label19",
     Kind::Label,
     "TecnicalPanel",
     {9, 74, 238, 15},
     12,
     false,
     0,
     u""_s,
     u"2.3. Шероховатость рабочей поверхности:"_s,
     -1},
    {"Label20",
     Kind::Label,
     "TecnicalPanel",
     {9, 94, 242, 15},
     12,
     false,
     0,
     u""_s,
     u"2.4. Погрешность нанесения шкалы углов :"_s,
     -1},
    {"Label21",
     Kind::Label,
     "TecnicalPanel",
     {344, 94, 128, 15},
     12,
     false,
     0,
     u""_s,
     u"град. (допуск 0,5 град.)"_s,
     -1},
    {"Label22",
     Kind::Label,
     "TecnicalPanel",
     {9, 114, 186, 15},
     12,
     false,
     0,
     u""_s,
     u"2.5. Скорость продольных волн :"_s,
     -1},
    {"Label23",
     Kind::Label,
     "TecnicalPanel",
     {347, 114, 18, 15},
     12,
     false,
     0,
     u""_s,
     u"м/с"_s,
     -1},
    {"Label3",
     Kind::Label,
     "TecnicalPanel",
     {9, 134, 185, 15},
     12,
     false,
     0,
     u""_s,
     u"2.6. Скорость поперечных волн :"_s,
     -1},
    {"Label4",
     Kind::Label,
     "TecnicalPanel",
     {9, 154, 184, 15},
     12,
     false,
     0,
     u""_s,
     u"2.7. Стандартное время в СО-2 :"_s,
     -1},
    {"Label5", Kind::Label, "TecnicalPanel", {347, 134, 18, 15}, 12, false, 0, u""_s, u"м/с"_s, -1},
    {"Label6", Kind::Label, "TecnicalPanel", {347, 154, 21, 15}, 12, false, 0, u""_s, u"мкс"_s, -1},
    {"Label7",
     Kind::Label,
     "TecnicalPanel",
     {9, 174, 340, 15},
     12,
     false,
     0,
     u""_s,
     u"2.8. Погрешность изготовления отверстия диаметром 6мм :"_s,
     -1},
    {"Label8",
     Kind::Label,
     "TecnicalPanel",
     {439, 174, 108, 15},
     12,
     false,
     0,
     u""_s,
     u"мм. (допуск 0,1мм)"_s,
     -1},
    {"Label9",
     Kind::Label,
     "TecnicalPanel",
     {9, 194, 327, 15},
     12,
     false,
     0,
     u""_s,
     u"2.9. Эквивалентная площадь отверстия диаметром 6мм :"_s,
     -1},
    {"Label26",
     Kind::Label,
     "TecnicalPanel",
     {439, 194, 36, 15},
     12,
     false,
     0,
     u""_s,
     u"мм кв."_s,
     -1},
    {"Label31",
     Kind::Label,
     "TecnicalPanel",
     {33, 214, 184, 15},
     12,
     false,
     0,
     u""_s,
     u"измеренная преобразователем"_s,
     -1},
    {"RzMaskEdit",
     Kind::Mask,
     "TecnicalPanel",
     {266, 74, 65, 16},
     12,
     false,
     7,
     u" Rz 999;1;_"_s,
     u" Rz 5  "_s,
     4},
    {"AngleErrorMaskEdit",
     Kind::Mask,
     "TecnicalPanel",
     {266, 94, 65, 16},
     12,
     false,
     5,
     u"_9/9_;1;_"_s,
     u"_0.2_"_s,
     5},
    {"ClMaskEdit",
     Kind::Mask,
     "TecnicalPanel",
     {266, 114, 65, 16},
     12,
     false,
     6,
     u"_9999_;1;_"_s,
     u"_5920_"_s,
     6},
    {"CtMaskEdit",
     Kind::Mask,
     "TecnicalPanel",
     {266, 134, 65, 16},
     12,
     false,
     6,
     u"_9999_;1;_"_s,
     u"_3260_"_s,
     7},
    {"TimeCO2MaskEdit",
     Kind::Mask,
     "TecnicalPanel",
     {266, 154, 65, 16},
     12,
     false,
     7,
     u"_99,99_;1;_"_s,
     u"_19,90_"_s,
     8},
    {"DiametrErrorMaskEdit",
     Kind::Mask,
     "TecnicalPanel",
     {358, 174, 65, 16},
     12,
     false,
     6,
     u"_9,99_;1;_"_s,
     u"_0,05_"_s,
     9},
    {"EkvivalentSquareMaskEdit",
     Kind::Mask,
     "TecnicalPanel",
     {358, 194, 65, 16},
     12,
     false,
     6,
     u"_99,9_;1;_"_s,
     u"_14,6_"_s,
     10},
    {"PEP_Edit",
     Kind::Edit,
     "TecnicalPanel",
     {229, 214, 364, 16},
     12,
     false,
     100,
     u""_s,
     u" П121-2,5-40-002"_s,
     11},
    {"WidthEdit",
     Kind::Edit,
     "TecnicalPanel",
     {151, 34, 98, 16},
     12,
     false,
     20,
     u""_s,
     u" 59 мм"_s,
     0},
    {"LenthEdit",
     Kind::Edit,
     "TecnicalPanel",
     {319, 34, 98, 16},
     12,
     false,
     20,
     u""_s,
     u" 220 мм"_s,
     1},
    {"HeightEdit",
     Kind::Edit,
     "TecnicalPanel",
     {511, 34, 82, 16},
     12,
     false,
     20,
     u""_s,
     u" 30 мм"_s,
     2},
    {"SteelEdit",
     Kind::Edit,
     "TecnicalPanel",
     {119, 54, 130, 16},
     12,
     false,
     50,
     u""_s,
     u" сталь Ст20"_s,
     3},
    {"CO_2Image", Kind::Picture, "ImagePanel", {72, 8, 489, 209}, 0, false, 0, u""_s, u""_s, -1},
    {"CO_2NumberLabel",
     Kind::Label,
     "ImagePanel",
     {302, 129, 108, 15},
     12,
     false,
     0,
     u""_s,
     u"№ _______"_s,
     -1},
    {"Label11",
     Kind::Label,
     "SignPanel",
     {22, 11, 108, 15},
     12,
     false,
     0,
     u""_s,
     u"Паспорт составил: "_s,
     -1},
    {"Label10", Kind::Label, "SignPanel", {329, 11, 30, 15}, 12, false, 0, u""_s, u"Дата:"_s, -1},
    {"Label13",
     Kind::Label,
     "SignPanel",
     {22, 37, 104, 15},
     12,
     false,
     0,
     u""_s,
     u"№ удостоверения:"_s,
     -1},
    {"Label24",
     Kind::Label,
     "SignPanel",
     {329, 37, 210, 15},
     12,
     false,
     0,
     u""_s,
     u"Подпись: ______________________"_s,
     -1},
    {"Label27", Kind::Label, "SignPanel", {584, 8, 16, 16}, 14, false, 0, u""_s, u"<<"_s, -1},
    {"PoveritelEdit",
     Kind::Edit,
     "SignPanel",
     {142, 9, 171, 16},
     12,
     false,
     50,
     u""_s,
     u"Жилатов К.Р."_s,
     0},
    {"FooterDataEdit",
     Kind::Edit,
     "SignPanel",
     {386, 9, 191, 16},
     12,
     false,
     50,
     u""_s,
     u"24 августа 1999г."_s,
     2},
    {"SertificatNumberEdit",
     Kind::Edit,
     "SignPanel",
     {142, 35, 171, 16},
     12,
     false,
     50,
     u""_s,
     u"___С48172_______"_s,
     1},
};

// The order in which Tab walks through the panels, which is also their order from top to bottom.
// tabOrder() joins the fields of the panels in this sequence.
const char* const panelOrder[] = {"TitlePanel", "TecnicalPanel", "ImagePanel", "SignPanel"};

// Reads a colour from the widget's own palette, so it tests what the widget is set to draw with
// rather than what reaches the screen.
QColor colour(const QWidget* widget, QPalette::ColorRole role)
{
    // The Active group is named outright because the tests that use this never show the form; the
    // widget's current group would make the answer depend on the window's state.
    return widget->palette().color(QPalette::Active, role);
}

} // namespace

// Checks the constructed form against the tables above. Most tests read properties of a form that
// is never shown; those that depend on layout, scroll bars or focus call showForm() first.
class TestPassportForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test function and every data row, so each row of a table gets a freshly
    // built form and no row sees what another did to it.
    void init();
    void cleanup();

    void pageControls_data();
    void pageControls();
    void panels_data();
    void panels();
    void colours();
    void toolBar_data();
    void toolBar();
    void menu();
    void window();
    void tabOrder();
    void scalesInProportion_data();
    void scalesInProportion();

private:
    // Finds a descendant at any depth by object name. The result is null when the name is missing
    // and also when the widget is not a T, so the type argument is part of what a test asserts.
    template <typename T = QWidget> T* control(const char* name) const
    {
        return m_form->findChild<T*>(QString::fromLatin1(name));
    }
    // Shows the form and waits until it is the active window. Needed before anything that depends
    // on keyboard focus or on the final layout.
    void showForm();

    // Holds the form under test. scalesInProportion() replaces it with one built at another
    // factor, and cleanup() destroys whichever is there.
    std::unique_ptr<TMainForm> m_form;
};

void TestPassportForm::init()
{
    // Factor 1 keeps designed and actual pixels equal, so the numbers of the table can be compared
    // directly with geometry(). The form stays hidden here.
    m_form = std::make_unique<TMainForm>(1.0);
}

void TestPassportForm::cleanup()
{
    m_form.reset();
}

void TestPassportForm::showForm()
{
    m_form->show();
    m_form->activateWindow();
    // Activation is asynchronous on most platforms. Without the wait, QApplication::focusWidget()
    // could still be null when tabOrder() sends its first key.
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

// One data row per table entry. Only the index travels through the test data, since a Control
// would have to be registered as a metatype to be stored there.
void TestPassportForm::pageControls_data()
{
    QTest::addColumn<int>("row");
    for (int row = 0; row < int(std::size(page)); ++row)
        QTest::newRow(page[row].name) << row;
}

// Checks what all kinds share first, then lets the kind choose the rest. The widget is fetched as
// a plain QWidget so that a missing control and a control of the wrong class fail at different
// lines.
void TestPassportForm::pageControls()
{
    QFETCH(int, row);
    const Control& c = page[row];
    QWidget* widget = control(c.name);
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget()->objectName(), QString::fromLatin1(c.panel));
    // The property keeps the unscaled rectangle. It is compared for every kind because the real
    // geometry of a label may differ from it, while the designed one may not.
    QCOMPARE(widget->property("designGeometry").toRect(), c.geometry);
    // The picture has height 0 in the table and is left out here, as it draws no text.
    if (c.fontHeight) {
        QCOMPARE(widget->property("fontHeight").toInt(), c.fontHeight);
        QCOMPARE(widget->font().pixelSize(), c.fontHeight);
        QCOMPARE(widget->font().bold(), c.bold);
        // family() returns the requested name, not the font the system substitutes, so this holds
        // on a machine where the font is not installed.
        QCOMPARE(widget->font().family(), u"Arial Cyr"_s);
    }
    // Only the Tab bit counts. A policy such as Qt::StrongFocus contains it together with click
    // focus and passes for a field with a tab number; a label with -1 must lack it.
    QCOMPARE(bool(widget->focusPolicy() & Qt::TabFocus), c.tab >= 0);
    switch (c.kind) {
    case Kind::Label: {
        auto* label = qobject_cast<QLabel*>(widget);
        QVERIFY(label);
        QCOMPARE(label->text(), c.text);
        QCOMPARE(label->textFormat(), Qt::PlainText);
        // A label sizes itself to its text: never smaller than designed, never moved up or down.
        QVERIFY2(
            label->geometry().contains(c.geometry),
            qPrintable(u"%1 x %2"_s.arg(label->geometry().x()).arg(label->geometry().width())));
        // contains() alone would accept a label that grew upwards or downwards. With the top and
        // the height pinned, it may only grow to the left or to the right.
        QCOMPARE(label->y(), c.geometry.y());
        QCOMPARE(label->height(), c.geometry.height());
        // Text widths depend on the font actually found, so a wider label is allowed, but only by
        // as much as its text asks for. A label at its designed width skips this check.
        if (label->width() > c.geometry.width())
            QCOMPARE(label->width(), label->sizeHint().width());
        break;
    }
    case Kind::Edit: {
        auto* edit = qobject_cast<co2::Edit*>(widget);
        QVERIFY(edit);
        // Unlike a label, a field does not adapt to its text, so its rectangle has to match
        // exactly.
        QCOMPARE(edit->geometry(), c.geometry);
        QCOMPARE(edit->maxTypedLength(), c.limit);
        QCOMPARE(edit->text(), c.text);
        // The fields are only 16 pixels high, and a frame would take part of that from the text.
        QVERIFY(!edit->hasFrame());
        break;
    }
    case Kind::Mask: {
        auto* edit = qobject_cast<co2::MaskEdit*>(widget);
        QVERIFY(edit);
        QCOMPARE(edit->geometry(), c.geometry);
        QCOMPARE(edit->editMask(), c.mask);
        // The first section of the mask is the visible pattern, one character per position here.
        // For "_99,99_;1;_" it is "_99,99_", which gives 7, the limit of TimeCO2MaskEdit in the
        // table.
        QCOMPARE(edit->editMask().section(u';', 0, 0).size(), c.limit);
        // Compares pattern and content together. In AngleErrorMaskEdit the "/" of "_9/9_" is
        // expected to appear as a point, giving "_0.2_".
        QCOMPARE(edit->maskedText(), c.text);
        break;
    }
    case Kind::Picture: {
        auto* picture = qobject_cast<co2::Picture*>(widget);
        QVERIFY(picture);
        QCOMPARE(picture->geometry(), c.geometry);
        QCOMPARE(picture->picture(), u":/images/co2block.svg"_s);
        // The drawing has its own factor, which follows the form's: 1.0 here and 1.5 in
        // scalesInProportion().
        QCOMPARE(picture->pictureScale(), 1.0);
        break;
    }
    }
}

// The panels stack with a gap of one pixel: 0 + 233 leaves row 233 free before 234, 234 + 239 =
// 473 before 474, and 474 + 225 = 699 before 700. The last ends at 700 + 63 = 763, the page height
// that window() expects.
void TestPassportForm::panels_data()
{
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("TitlePanel") << u"TitlePanel"_s << QRect(0, 0, 617, 233);
    QTest::newRow("TecnicalPanel") << u"TecnicalPanel"_s << QRect(0, 234, 617, 239);
    QTest::newRow("ImagePanel") << u"ImagePanel"_s << QRect(0, 474, 617, 225);
    QTest::newRow("SignPanel") << u"SignPanel"_s << QRect(0, 700, 617, 63);
}

void TestPassportForm::panels()
{
    QFETCH(QString, panel);
    QFETCH(QRect, geometry);
    auto* frame = m_form->findChild<QFrame*>(panel);
    QVERIFY(frame);
    QCOMPARE(frame->parentWidget()->objectName(), u"ScrollBoxContents"_s);
    QCOMPARE(frame->geometry(), geometry);
    QCOMPARE(frame->frameShape(), QFrame::Panel);
    QCOMPARE(frame->frameShadow(), QFrame::Raised);
    QCOMPARE(frame->lineWidth(), 1);
    // A child widget does not paint its palette background by itself. Without this flag the colour
    // compared next would be set but not drawn.
    QVERIFY(frame->autoFillBackground());
    QCOMPARE(colour(frame, QPalette::Window), QApplication::palette().color(QPalette::Button));

    // Printing visits a panel's controls in the order in which the panel holds them.
    QStringList held;
    // children() lists direct children in the order they were added, and raising or lowering a
    // widget changes it. Objects that are not widgets are skipped, since the table has no rows for
    // them.
    for (const QObject* child : frame->children())
        if (child->isWidgetType())
            held << child->objectName();
    QStringList designed;
    for (const Control& c : page)
        if (panel == QLatin1String(c.panel))
            designed << QString::fromLatin1(c.name);
    // This order is not the tab order: TitlePanel holds PoveritelFirmEdit last, though its tab
    // number is 0. Rearranging the table to follow the tab numbers would break this comparison.
    QCOMPARE(held, designed);
}

// Fields draw on Base with Text, while labels use WindowText, so each kind is asked for different
// roles. The picture has no colours to check.
void TestPassportForm::colours()
{
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    for (const Control& c : page) {
        const QWidget* widget = control(c.name);
        if (c.kind == Kind::Edit || c.kind == Kind::Mask) {
            QCOMPARE(colour(widget, QPalette::Base), white);
            QCOMPARE(colour(widget, QPalette::Text), black);
        } else if (c.kind == Kind::Label) {
            QCOMPARE(colour(widget, QPalette::WindowText), black);
        }
    }
    QLabel* number = control<QLabel>("CO_2NumberLabel");
    // The number lies over the drawing and needs an opaque background of its own; a label is
    // transparent by default.
    QVERIFY(number->autoFillBackground());
    QCOMPARE(colour(number, QPalette::Window), white);
    // Renders the label and reads its top right corner, away from the glyphs, which proves that
    // the background is really painted and not just set in the palette.
    QCOMPARE(number->grab().toImage().pixelColor(number->width() - 1, 0), white);
    // These two labels belong to the tool bar, so the loop over the page table does not reach
    // them.
    QCOMPARE(colour(control("Label30"), QPalette::WindowText), QColor(128, 128, 128));
    QCOMPARE(colour(control("ItemLabel"), QPalette::WindowText), black);
}

// Neighbouring buttons overlap slightly: the first ends at 0 + 29 = 29 while the second starts at
// 27, and the second ends at 56 while the third starts at 55. Print ends at 138 and Help starts at
// 216, which leaves a gap.
void TestPassportForm::toolBar_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("hint");
    QTest::newRow("New") << u"NewSpeedButton"_s << QRect(0, 0, 29, 29) << u"Новый паспорт"_s;
    QTest::newRow("Open") << u"OpenSpeedButton"_s << QRect(27, 0, 29, 29) << u"Открыть"_s;
    QTest::newRow("Save") << u"SaveSpeedButton"_s << QRect(55, 0, 28, 29) << u"Сохранить"_s;
    QTest::newRow("Delete") << u"DeleteSpeedButton"_s << QRect(82, 0, 29, 29) << u"Уничтожить"_s;
    QTest::newRow("Print") << u"PrintSpeedButton"_s << QRect(110, 0, 28, 29) << u"Печать"_s;
    QTest::newRow("Help") << u"HelpSpeedButton"_s << QRect(216, 0, 29, 29) << u"Помощь"_s;
}

void TestPassportForm::toolBar()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, hint);
    auto* button = m_form->findChild<QToolButton*>(name);
    QVERIFY(button);
    QCOMPARE(button->parentWidget()->objectName(), u"Panel1"_s);
    QCOMPARE(button->geometry(), geometry);
    QCOMPARE(button->toolTip(), hint);
    // The buttons must not take focus, or a click on one would pull it out of the field being
    // edited and Tab would stop at them.
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    QVERIFY(button->autoRaise());
    QCOMPARE(button->iconSize(), QSize(16, 16));

    // The two hints beside the buttons are checked again with every row. They are labels, so the
    // designed rectangle is compared instead of geometry(), which may be wider.
    auto* item = control<QLabel>("ItemLabel");
    QCOMPARE(item->parentWidget()->objectName(), u"Panel1"_s);
    QCOMPARE(item->property("designGeometry").toRect(), QRect(272, 5, 216, 15));
    QCOMPARE(item->text(), u"Начало - Page UP, конец - Page Down"_s);
    QCOMPARE(item->font().pixelSize(), 12);
    auto* escape = control<QLabel>("Label30");
    QCOMPARE(escape->parentWidget()->objectName(), u"Panel1"_s);
    QCOMPARE(escape->property("designGeometry").toRect(), QRect(499, 5, 137, 15));
    QCOMPARE(escape->text(), u"ESC - сброс программы"_s);
    QCOMPARE(escape->font().pixelSize(), 12);
}

// Compares the menu bar with a literal description, level by level and in order. An added, moved
// or renamed entry has to be changed in the description too.
void TestPassportForm::menu()
{
    auto* bar = m_form->findChild<QMenuBar*>(u"MainMenu"_s);
    QVERIFY(bar);
    QCOMPARE(m_form->menuBar(), bar);

    struct Item
    {
        QString name;
        // A separator still has a name of its own, as N1 and N2 do; only its text is empty.
        QString text; // empty: a separator
    };
    struct Entry
    {
        QString name;
        QString text;
        // Decides where the name is looked up: on the action for a plain command such as
        // SerchFile, on the sub-menu for the others.
        QList<Item> items; // empty: a command without sub-menu
    };
    const QList<Entry> designed = {
        {u"Files"_s,
         u"Файл"_s,
         {{u"New"_s, u"Новый паспорт"_s},
          {u"Open"_s, u"Открыть..."_s},
          {u"Write"_s, u"Записать (как) ..."_s},
          {u"Delete"_s, u"Удалить..."_s},
          {u"History"_s, u"История паспорта..."_s},
          {u"N1"_s, {}},
          {u"SetPrinter"_s, u"Уст. принтера"_s},
          {u"Print"_s, u"Печать"_s},
          {u"Preview"_s, u"Предварительный просмотр"_s},
          {u"N2"_s, {}},
          {u"Exit"_s, u"Выход (Esc)"_s}}},
        {u"SerchFile"_s, u"Поиск"_s, {}},
        {u"Setting"_s,
         u"Установки"_s,
         {{u"Samples"_s, u"Утвердить шаблон"_s},
          {u"SetPasportNumber"_s, u"Уст. номер паспорта"_s},
          {u"N3"_s, u"Путь к файлам"_s}}},
        {u"Help"_s, u"Помощь"_s, {{u"N4"_s, u"Извините, помощи нет!!!"_s}}},
    };

    const QList<QAction*> entries = bar->actions();
    // Has to come before the loop, which indexes both lists with the same number. QCOMPARE leaves
    // the function on a mismatch, so designed[i] stays in range. The item lists below are guarded
    // in the same way.
    QCOMPARE(entries.size(), designed.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QAction* entry = entries[i];
        QCOMPARE(entry->text(), designed[i].text);
        // No entry may own a shortcut, even where the text mentions a key, as "Выход (Esc)" does.
        QVERIFY(entry->shortcut().isEmpty());
        if (designed[i].items.isEmpty()) {
            QCOMPARE(entry->objectName(), designed[i].name);
            QVERIFY(!entry->menu());
            // A plain command has no sub-menu to walk through, so the rest of the loop body would
            // dereference null.
            continue;
        }
        const QMenu* menu = entry->menu();
        QVERIFY(menu);
        QCOMPARE(menu->objectName(), designed[i].name);
        const QList<QAction*> items = menu->actions();
        QCOMPARE(items.size(), designed[i].items.size());
        for (qsizetype j = 0; j < items.size(); ++j) {
            const Item& item = designed[i].items[j];
            QCOMPARE(items[j]->objectName(), item.name);
            // The separator flag and the empty text must agree in both directions: a command
            // without text fails here just as a separator with text does.
            QCOMPARE(items[j]->isSeparator(), item.text.isEmpty());
            QCOMPARE(items[j]->text(), item.text);
            QVERIFY(items[j]->shortcut().isEmpty());
            QVERIFY(!items[j]->menu());
        }
    }
}

void TestPassportForm::window()
{
    QCOMPARE(m_form->objectName(), u"MainForm"_s);
    // The global pointer has to refer to the form just built, so the constructor must set it
    // before any code reaches the window through it.
    QCOMPARE(MainForm, m_form.get());
    QCOMPARE(m_form->windowTitle(), u"ПАСПОТР СО-2"_s);
    QVERIFY(!(m_form->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(m_form->windowFlags() & Qt::WindowMinimizeButtonHint);
    QCOMPARE(m_form->font().pixelSize(), 14);
    QCOMPARE(m_form->font().family(), u"Arial Cyr"_s);

    // The checks above hold for a hidden form. Sizes of the central widget and visibility of the
    // scroll bars are settled only once the window is laid out and shown.
    showForm();
    QCOMPARE(m_form->centralWidget()->size(), QSize(644, 644));
    QCOMPARE(control("Panel1")->geometry(), QRect(0, 0, 644, 29));
    auto* box = control<QScrollArea>("ScrollBox");
    // The tool bar and the scroll box fill the central widget exactly: 29 + 615 = 644.
    QCOMPARE(box->geometry(), QRect(0, 29, 644, 615));
    QCOMPARE(box->frameShadow(), QFrame::Sunken);
    QCOMPARE(box->focusPolicy(), Qt::NoFocus);
    QCOMPARE(box->widget()->size(), QSize(617, 763));
    // The page is taller than the view but not wider.
    QVERIFY(box->verticalScrollBar()->isVisible());
    // The page is 617 wide in a box of 644, which leaves 27 pixels for the vertical bar and the
    // frame. A wider page would bring up the horizontal bar, which would then take height from the
    // view.
    QVERIFY(!box->horizontalScrollBar()->isVisible());
    QCOMPARE(box->verticalScrollBar()->singleStep(), 8);

    // The drawing shows the default registration number from the start.
    QCOMPARE(control<QLabel>("CO_2NumberLabel")->text(), u"№ _______"_s);
}

// Builds the expected order from the table, then walks it with real key presses. Anything else
// that accepts Tab, in the tool bar for example, would show up as an extra stop.
void TestPassportForm::tabOrder()
{
    QStringList designed;
    for (const char* panel : panelOrder) {
        QList<const Control*> fields;
        for (const Control& c : page)
            if (c.tab >= 0 && QLatin1String(c.panel) == QLatin1String(panel))
                fields << &c;
        // Sorted per panel, because the tab numbers repeat from panel to panel. TitlePanel thus
        // starts with PoveritelFirmEdit (0), TownEdit (1) and HeaderDataEdit (2), and WidthEdit of
        // the next panel follows after number 10.
        std::sort(fields.begin(), fields.end(),
                  [](const Control* a, const Control* b) { return a->tab < b->tab; });
        for (const Control* c : fields)
            designed << QString::fromLatin1(c->name);
    }
    // 11 fields in TitlePanel, 12 in TecnicalPanel and 3 in SignPanel. The count catches a
    // mistyped panel name, which would silently drop fields from the list.
    QCOMPARE(designed.size(), 26);

    showForm();
    // Starting on the last field makes the first Tab wrap round, so the first name recorded is the
    // first field of the page.
    m_form->findChild<QWidget*>(designed.last())->setFocus();
    QStringList visited;
    // Runs once more than there are fields, 27 presses for 26 fields. The extra press leaves the
    // last field again and shows that the ring closes.
    for (qsizetype i = 0; i <= designed.size(); ++i) {
        // Each key goes to whichever widget has the focus at that moment, as it would from the
        // keyboard, so a wrong stop affects all the names that follow.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, designed + QStringList{designed.first()});
}

// Expected values at factor 1.5, with halves rounded up: x 23 gives 34.5 and becomes 35, width 65
// gives 97.5 and becomes 98, font height 13 gives 19.5 and becomes 20. A font height of 0 means
// that the font is not checked.
void TestPassportForm::scalesInProportion_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("design");
    QTest::addColumn<QRect>("scaled");
    QTest::addColumn<int>("fontHeight");
    QTest::newRow("bold field") << u"PoveritelFirmEdit"_s << QRect(23, 8, 226, 16)
                                << QRect(35, 12, 339, 24) << 20;
    QTest::newRow("mask") << u"TimeCO2MaskEdit"_s << QRect(266, 154, 65, 16)
                          << QRect(399, 231, 98, 24) << 18;
    QTest::newRow("panel") << u"TecnicalPanel"_s << QRect(0, 234, 617, 239)
                           << QRect(0, 351, 926, 359) << 0;
    QTest::newRow("picture") << u"CO_2Image"_s << QRect(72, 8, 489, 209) << QRect(108, 12, 734, 314)
                             << 0;
    QTest::newRow("tool button") << u"PrintSpeedButton"_s << QRect(110, 0, 28, 29)
                                 << QRect(165, 0, 42, 44) << 0;
}

void TestPassportForm::scalesInProportion()
{
    QFETCH(QString, name);
    QFETCH(QRect, design);
    QFETCH(QRect, scaled);
    QFETCH(int, fontHeight);
    // Replaces the form from init(). The new one is complete before the assignment destroys the
    // old one, so both exist for a moment.
    m_form = std::make_unique<TMainForm>(1.5);
    const QWidget* widget = m_form->findChild<QWidget*>(name);
    QCOMPARE(widget->geometry(), scaled);
    // The designed rectangle must stay unscaled; it is the source from which the actual one is
    // derived, and scaling it as well would apply the factor twice.
    QCOMPARE(widget->property("designGeometry").toRect(), design);
    if (fontHeight)
        QCOMPARE(widget->font().pixelSize(), fontHeight);
    QCOMPARE(m_form->findChild<co2::Picture*>()->pictureScale(), 1.5);
    QCOMPARE(m_form->findChild<QToolButton*>()->iconSize(), QSize(24, 24));
    // 617 and 763 give 925.5 and 1144.5, both rounded up.
    QCOMPARE(m_form->findChild<QWidget*>(u"ScrollBoxContents"_s)->size(), QSize(926, 1145));

    showForm();
    // The window grows with its contents: 644 * 1.5 = 966 on both sides, and the tool bar's 29
    // gives 43.5, rounded to 44.
    QCOMPARE(m_form->centralWidget()->size(), QSize(966, 966));
    QCOMPARE(m_form->findChild<QWidget*>(u"Panel1"_s)->height(), 44);
}

QTEST_MAIN(TestPassportForm)
#include "tst_passportform.moc"
