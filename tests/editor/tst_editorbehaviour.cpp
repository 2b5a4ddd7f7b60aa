// The editor window's behaviour through its real widgets: the field links keystroke by
// keystroke and for program-set texts, the date insertion on a double-click, Esc, Page Up and
// Page Down from any field, Exit, Help and the three commands that show the other windows.
// Boxes are answered by ScriptedDialogs; every test works at the designed size.
#include "editor/mainform.h"
#include "passport/datetext.h"
#include "passport/settingsfile.h"
#include "scripteddialogs.h"
#include "search/serchfileform.h"
#include "settings/filepathform.h"
#include "settings/pasportnumberform.h"
#include "toolkit/controls.h"
#include "toolkit/edit.h"
#include "toolkit/maskedit.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

using namespace Qt::StringLiterals;
using co2::test::ScriptedDialogs;

namespace {

// The date pinned in init(), as the program writes it on insertion. It has no leading blanks,
// unlike the header's start text, so an insertion is visible there even though the day is the
// same.
const QString today = u"6 мая 2000г."_s;

// The fields bound to the number on the drawing.
const char* const numberBound[] = {"CO_2NumberEdit",
                                   "OwnerFirmEdit",
                                   "Ref1Edit",
                                   "Ref2Edit",
                                   "Ref3Edit",
                                   "NumberProtocolEdit",
                                   "TownEdit",
                                   "DateProductEdit",
                                   "PoveritelFirmEdit",
                                   "PoveritelEdit",
                                   "SertificatNumberEdit",
                                   "WidthEdit",
                                   "LenthEdit",
                                   "HeightEdit",
                                   "SteelEdit"};

// Types a text key by key, Cyrillic letters included.
void type(QWidget* widget, const QString& text)
{
    // QTest::keyClicks turns each character into Latin-1, which has no Cyrillic. Here the
    // character travels as the event's text, which is what a line edit inserts, and the key code
    // does not matter.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

// Each test, and each row of a test with data, gets new windows and new scripted dialogs from
// init(), so no typing carries over. Only the settings folder lasts for the whole run.
class TestEditorBehaviour : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The number dialog reads the settings when shown: never the user's own.
    void initTestCase()
    {
        co2::setProgramSettingsPath(m_settings.filePath(QStringLiteral("co2.ini")));
    }
    void init();
    void cleanup();

    void startState();
    void linksFollowEachKeystroke_data();
    void linksFollowEachKeystroke();
    void linksFollowProgramSetTexts_data();
    void linksFollowProgramSetTexts();
    void longProgramSetTextsShowTheirStart();
    void everyBoundFieldCopiesTheNumber_data();
    void everyBoundFieldCopiesTheNumber();
    void townLeavesTheDrawingAlone();
    void dateInsertion_data();
    void dateInsertion();
    void dateInsertionOfTheSameDateChangesNothing();
    void escapeAsksFirst_data();
    void escapeAsksFirst();
    void pageKeysScrollFromAnyField_data();
    void pageKeysScrollFromAnyField();
    void exitClosesAtOnce();
    void helpDoesNothing();
    void commandsShowTheirWindows_data();
    void commandsShowTheirWindows();

private:
    // Looks a child up by object name and type together, and gives null when either does not
    // match. The default type suits calls that only need a widget to send events to.
    template <typename T = QWidget> T* control(const char* name) const
    {
        return m_form->findChild<T*>(QString::fromLatin1(name));
    }
    QString text(const char* name) const { return co2::controlText(control(name)); }
    QStringList pageTexts() const;
    void showForm();

    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<TMainForm> m_form;
    // The tests own these three windows; the main form is only given plain pointers to them by
    // setWindows().
    std::unique_ptr<TSerchFileForm> m_serchFileForm;
    std::unique_ptr<TPasportNumberForm> m_pasportNumberForm;
    std::unique_ptr<TFilePathForm> m_filePathForm;
    QTemporaryDir m_settings;
};

// Pins the date before any window is built, so that texts made from the current date are the same
// on any day. The dialogs come next, ahead of the windows, which lets startState() check that
// building them raised no box.
void TestEditorBehaviour::init()
{
    co2::setToday(QDate(2000, 5, 6));
    m_dialogs = std::make_unique<ScriptedDialogs>();
    m_form = std::make_unique<TMainForm>(1.0);
    m_serchFileForm = std::make_unique<TSerchFileForm>(1.0);
    m_pasportNumberForm = std::make_unique<TPasportNumberForm>();
    m_filePathForm = std::make_unique<TFilePathForm>(1.0);
    m_form->setWindows({m_serchFileForm.get(), m_pasportNumberForm.get(), m_filePathForm.get()});
}

void TestEditorBehaviour::cleanup()
{
    // An answer left in the queue means that an expected box never came up, so this fails a test
    // even if its own checks passed.
    QVERIFY(m_dialogs->allAnswersUsed());
    m_filePathForm.reset();
    m_pasportNumberForm.reset();
    m_serchFileForm.reset();
    m_form.reset();
    m_dialogs.reset();
    // Lifts the pinned date, so it does not outlast the test.
    co2::setToday(std::nullopt);
}

// A snapshot of the line edits and labels as "name=text" entries. Two snapshots are equal when no
// such text changed in between; the name in each entry shows which field differs.
QStringList TestEditorBehaviour::pageTexts() const
{
    QStringList texts;
    for (const QWidget* widget : m_form->findChildren<QWidget*>())
        if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QLabel*>(widget))
            texts << widget->objectName() + u'=' + co2::controlText(widget);
    return texts;
}

// For tests that need real focus, a visible window or a modal one on top. The others send events
// straight to the widgets and leave the form hidden.
void TestEditorBehaviour::showForm()
{
    m_form->show();
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

void TestEditorBehaviour::startState()
{
    // Building the form raised no change: the two dates still differ.
    QCOMPARE(text("HeaderDataEdit"), u"  6 мая 2000г."_s);
    QCOMPARE(text("FooterDataEdit"), u"24 августа 1999г."_s);
    // The two transducer fields start equal, while the dates do not: a link acts on a change, not
    // when the form is built.
    QCOMPARE(text("PEP_List_Edit"), text("PEP_Edit"));
    QCOMPARE(text("CO_2NumberLabel"), u"№ _______"_s);
    QVERIFY(m_dialogs->shown().isEmpty());
}

// The dates and the transducers are linked both ways and so have a row for each direction. The
// number has one row, as its target is a label that cannot be typed into.
void TestEditorBehaviour::linksFollowEachKeystroke_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    QTest::newRow("number onto the drawing") << u"CO_2NumberEdit"_s << u"CO_2NumberLabel"_s;
    QTest::newRow("header date to footer") << u"HeaderDataEdit"_s << u"FooterDataEdit"_s;
    QTest::newRow("footer date to header") << u"FooterDataEdit"_s << u"HeaderDataEdit"_s;
    QTest::newRow("transducer 1.3 to 2.9") << u"PEP_List_Edit"_s << u"PEP_Edit"_s;
    QTest::newRow("transducer 2.9 to 1.3") << u"PEP_Edit"_s << u"PEP_List_Edit"_s;
}

// With the header date, "  6 мая 2000г." becomes "  12Ж6 мая 2000г.", and after Backspace "  126
// мая 2000г.". The target must hold the same text at each step.
void TestEditorBehaviour::linksFollowEachKeystroke()
{
    QFETCH(QString, source);
    QFETCH(QString, target);
    auto* field = m_form->findChild<QLineEdit*>(source);
    // Taken as a plain widget because the target may be a label; controlText() reads either kind.
    const QWidget* linked = m_form->findChild<QWidget*>(target);
    const QString before = field->text();
    // Typed in the middle: the copy coming back over the link must leave the caret in place.
    field->setCursorPosition(2);
    for (const QChar c : u"12Ж"_s) {
        type(field, QString(c));
        QCOMPARE(co2::controlText(linked), field->text());
    }
    // Checks the caret through the text: had it jumped to the end after the first character, the 2
    // and the Ж would stand behind the old text instead of inside it.
    QCOMPARE(field->text(), before.left(2) + u"12Ж"_s + before.mid(2));
    QTest::keyClick(field, Qt::Key_Backspace);
    QCOMPARE(co2::controlText(linked), before.left(2) + u"12"_s + before.mid(2));
    QCOMPARE(field->text(), before.left(2) + u"12"_s + before.mid(2));
}

void TestEditorBehaviour::linksFollowProgramSetTexts_data()
{
    // The same pairs must be linked whether the text is typed or set by the program.
    linksFollowEachKeystroke_data();
}

void TestEditorBehaviour::linksFollowProgramSetTexts()
{
    QFETCH(QString, source);
    QFETCH(QString, target);
    auto* field = m_form->findChild<QLineEdit*>(source);
    // The same text goes into the number and transducer fields too, since a link copies without
    // looking at the meaning. The leading blank must arrive as well, so trimming on the way would
    // fail.
    field->setText(u" 7 июня 2001г."_s);
    QCOMPARE(co2::controlText(m_form->findChild<QWidget*>(target)), u" 7 июня 2001г."_s);
}

// A loaded passport shows the beginning of a long owner or transducer, in the linked field too.
void TestEditorBehaviour::longProgramSetTextsShowTheirStart()
{
    showForm();
    const QString longer = u"Очень длинное название организации владельца образца и ещё текст"_s;
    // The second pass sets the same texts again, when nothing changes any more; the caret must end
    // up at the start then too.
    for (int pass = 0; pass < 2; ++pass) {
        co2::setControlText(control("OwnerFirmEdit"), longer);
        co2::setControlText(control("PEP_List_Edit"), longer + longer);
        // PEP_Edit is not set here and gets its text over the link from PEP_List_Edit. A line edit
        // scrolls to keep its caret in view, so position 0 means the beginning is what shows.
        for (const char* name : {"OwnerFirmEdit", "PEP_List_Edit", "PEP_Edit"})
            QCOMPARE(control<QLineEdit>(name)->cursorPosition(), 0);
    }
}

void TestEditorBehaviour::everyBoundFieldCopiesTheNumber_data()
{
    QTest::addColumn<QString>("field");
    // A field added to numberBound gets its own row here.
    for (const char* name : numberBound)
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestEditorBehaviour::everyBoundFieldCopiesTheNumber()
{
    QFETCH(QString, field);
    auto* label = control<QLabel>("CO_2NumberLabel");
    // The label already shows the number, so without this the comparison below would pass even if
    // typing copied nothing.
    label->setText(u"stale"_s);
    QTest::keyClicks(m_form->findChild<QLineEdit*>(field), u"5"_s);
    // Compared with the number field, not with the field typed into. Only in the CO_2NumberEdit
    // row does the typed 5 itself reach the label.
    QCOMPARE(label->text(), text("CO_2NumberEdit"));
}

// TownEdit is one of the bound fields, so typing here does refresh the label, but from the number
// field. The digits typed into the town must not turn up on the drawing.
void TestEditorBehaviour::townLeavesTheDrawingAlone()
{
    QTest::keyClicks(control("TownEdit"), u" 12"_s);
    QCOMPARE(text("TownEdit"), u"г. Новоборск 12"_s);
    QCOMPARE(text("CO_2NumberLabel"), u"№ _______"_s);
}

void TestEditorBehaviour::dateInsertion_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("ok");
    QTest::newRow("header, OK") << u"HeaderDataEdit"_s << true;
    QTest::newRow("header, Cancel") << u"HeaderDataEdit"_s << false;
    QTest::newRow("footer, OK") << u"FooterDataEdit"_s << true;
    QTest::newRow("footer, Cancel") << u"FooterDataEdit"_s << false;
}

void TestEditorBehaviour::dateInsertion()
{
    QFETCH(QString, field);
    QFETCH(bool, ok);
    // Queued before the double-click, because the box opens and is answered while that event is
    // still being handled.
    m_dialogs->answer(ok);
    QTest::mouseDClick(m_form->findChild<QWidget*>(field), Qt::LeftButton);

    const QList<ScriptedDialogs::Shown> shown = m_dialogs->takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].kind, ScriptedDialogs::Kind::Confirmation);
    QCOMPARE(shown[0].text, u"Вставить новую дату? \r6 мая 2000г."_s);
    // With OK both dates change, whichever was clicked, as the link carries the new one across.
    // With Cancel both keep their start texts, which still differ.
    QCOMPARE(text("HeaderDataEdit"), ok ? today : u"  6 мая 2000г."_s);
    QCOMPARE(text("FooterDataEdit"), ok ? today : u"24 августа 1999г."_s);
}

void TestEditorBehaviour::dateInsertionOfTheSameDateChangesNothing()
{
    auto* header = control<QLineEdit>("HeaderDataEdit");
    auto* footer = control<QLineEdit>("FooterDataEdit");
    // Setting the header fills the footer over the link, so both hold the date before the spies
    // below start counting.
    header->setText(today);
    QCOMPARE(footer->text(), today);
    QSignalSpy headerChanges(header, &QLineEdit::textChanged);
    QSignalSpy footerChanges(footer, &QLineEdit::textChanged);
    // Answered with OK, so the insertion is really asked for; the box must come up even when the
    // date is already there, and neither field may then report a change.
    m_dialogs->answer(true);
    QTest::mouseDClick(footer, Qt::LeftButton);
    QCOMPARE(m_dialogs->takeShown().size(), 1);
    QCOMPARE(headerChanges.count(), 0);
    QCOMPARE(footerChanges.count(), 0);
    QCOMPARE(header->text(), today);
}

void TestEditorBehaviour::escapeAsksFirst_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("ok");
    QTest::newRow("title field, Cancel") << u"TownEdit"_s << false;
    QTest::newRow("masked field, Cancel") << u"ClMaskEdit"_s << false;
    QTest::newRow("signature field, Cancel") << u"FooterDataEdit"_s << false;
    QTest::newRow("title field, OK") << u"TownEdit"_s << true;
    QTest::newRow("masked field, OK") << u"ClMaskEdit"_s << true;
}

void TestEditorBehaviour::escapeAsksFirst()
{
    QFETCH(QString, field);
    QFETCH(bool, ok);
    showForm();
    QWidget* focused = m_form->findChild<QWidget*>(field);
    focused->setFocus();
    // Taken after the focus is set, so that only the effect of the key is compared.
    const QStringList before = pageTexts();

    m_dialogs->answer(ok);
    QTest::keyClick(focused, Qt::Key_Escape);

    // Asked once, however far the key travels up from the field.
    const QList<ScriptedDialogs::Shown> shown = m_dialogs->takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].kind, ScriptedDialogs::Kind::Confirmation);
    QCOMPARE(shown[0].text, u"Закрыть программу ?"_s);
    // OK closes the form and Cancel leaves it open.
    QCOMPARE(m_form->isVisible(), !ok);
    // Holds for both answers: Esc must not clear or alter a field. After OK the form is closed but
    // still owned by the test, so its texts can be read.
    QCOMPARE(pageTexts(), before);
}

void TestEditorBehaviour::pageKeysScrollFromAnyField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("title field") << u"PoveritelFirmEdit"_s << Qt::KeyboardModifiers();
    QTest::newRow("masked field") << u"RzMaskEdit"_s << Qt::KeyboardModifiers();
    QTest::newRow("signature field") << u"SertificatNumberEdit"_s << Qt::KeyboardModifiers();
    // The value must have exactly the type of the column, so the single flag is wrapped in
    // Qt::KeyboardModifiers.
    QTest::newRow("with Shift") << u"SteelEdit"_s << Qt::KeyboardModifiers(Qt::ShiftModifier);
    QTest::newRow("with Ctrl") << u"PEP_Edit"_s << Qt::KeyboardModifiers(Qt::ControlModifier);
}

void TestEditorBehaviour::pageKeysScrollFromAnyField()
{
    QFETCH(QString, field);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    showForm();
    QWidget* focused = m_form->findChild<QWidget*>(field);
    focused->setFocus();
    const QString before = co2::controlText(focused);
    auto* box = control<QScrollArea>("ScrollBox");
    QScrollBar* bar = box->verticalScrollBar();
    // The end of the page: the bottom of the signature block at the bottom of the view.
    QCOMPARE(bar->maximum(), 763 - box->viewport()->height());

    QTest::keyClick(focused, Qt::Key_PageDown, modifiers);
    // A single Page Down must reach the very end and a single Page Up the top again, with Shift or
    // Ctrl held as well.
    QCOMPARE(bar->value(), bar->maximum());
    QTest::keyClick(focused, Qt::Key_PageUp, modifiers);
    QCOMPARE(bar->value(), 0);
    QCOMPARE(box->horizontalScrollBar()->value(), 0);
    // The field that has the focus must not take the key as input, and the page must not have
    // moved sideways either.
    QCOMPARE(co2::controlText(focused), before);
    QVERIFY(m_dialogs->shown().isEmpty());
}

void TestEditorBehaviour::exitClosesAtOnce()
{
    showForm();
    // Leaves an unsaved change behind, so the test shows that Exit does not ask even then, unlike
    // Esc.
    QTest::keyClicks(control("TownEdit"), u"x"_s);
    control<QAction>("Exit")->trigger();
    QVERIFY(!m_form->isVisible());
    QVERIFY(m_dialogs->shown().isEmpty());
}

void TestEditorBehaviour::helpDoesNothing()
{
    showForm();
    const QStringList before = pageTexts();
    // Help can be reached by this button and by the N4 action. Both are tried before the checks,
    // which expect the form open, its texts as before and no box.
    QTest::mouseClick(control("HelpSpeedButton"), Qt::LeftButton);
    control<QAction>("N4")->trigger();
    QVERIFY(m_form->isVisible());
    QCOMPARE(pageTexts(), before);
    QVERIFY(m_dialogs->shown().isEmpty());
}

// Each row names the action and the window by object name, followed by the caption the window must
// show.
void TestEditorBehaviour::commandsShowTheirWindows_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Поиск") << u"SerchFile"_s << u"SerchFileForm"_s
                           << u"Поиск файлов СО-2 по содержанию"_s;
    QTest::newRow("Уст. номер паспорта") << u"SetPasportNumber"_s << u"PasportNumberForm"_s
                                         << u"Установить текущий номер паспорта СО-2"_s;
    QTest::newRow("Путь к файлам")
        << u"N3"_s << u"FilePathForm"_s << u"Установить путь к файлам ПАСПОРТов"_s;
}

void TestEditorBehaviour::commandsShowTheirWindows()
{
    QFETCH(QString, action);
    QFETCH(QString, window);
    QFETCH(QString, caption);
    showForm();

    // Closes the modal window as soon as it shows; gives up after a bounded wait.
    QString shown;
    // Bounds the wait: at 10 ms a tick, the timer stops itself after about five seconds without a
    // modal window. The name then stays empty and the comparison below fails.
    int tries = 0;
    QTimer closer;
    closer.setInterval(10);
    connect(&closer, &QTimer::timeout, this, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // Noted before closing, while the window is still the active modal one.
            shown = modal->objectName() + u'|' + modal->windowTitle();
            modal->close();
            closer.stop();
        } else if (++tries > 500) {
            closer.stop();
        }
    });
    // Must run before the trigger, which does not return while the modal window is open. The timer
    // fires inside that window's own event loop and closes it from there.
    closer.start();
    m_form->findChild<QAction*>(action)->trigger();

    // Joins name and caption, so one comparison covers both and a failure prints the window that
    // really came up.
    QCOMPARE(shown, window + u'|' + caption);
    // Only hidden: the window lives on with its state.
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    // Searched by name among the top-level widgets, which include hidden ones. Finding it proves
    // that closing did not delete it.
    const auto closed = std::find_if(windows.begin(), windows.end(),
                                     [&](const QWidget* w) { return w->objectName() == window; });
    QVERIFY(closed != windows.end());
    QVERIFY(!(*closed)->isVisible());
    QVERIFY(m_form->isVisible());
}

// Creates the QApplication before the test object, as the windows built in init() are widgets and
// need one.
QTEST_MAIN(TestEditorBehaviour)
#include "tst_editorbehaviour.moc"
