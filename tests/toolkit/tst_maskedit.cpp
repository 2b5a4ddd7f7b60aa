// co2::MaskEdit: fitting of program-set texts, typing and erasing under the mask, the caret
// over fixed characters, Esc undo and its way to the window, paste and drop, the change event.
#include "toolkit/maskedit.h"
#include "userinput.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QTestEventList>
#include <QVBoxLayout>

using co2::MaskEdit;

namespace {

// Checks a field whose text is held to a mask of fixed characters and digit places. The program
// writes with setMaskedText(), which fits the text to the mask, and reads with maskedText(), where
// blank places are spaces; displayText() shows them as underscores. Most tests set the mask first,
// then the text, then the caret or selection, act by key, drop or menu, and compare the masked
// text. Positions count fixed characters too, so in this mask the digits stand at 4 to 6.
const QString rzMask = QStringLiteral(" Rz 999;1;_");
// The outer underscores are fixed characters, not blanks. The slash stands for the separator,
// which appears as a dot: "0,2" becomes "_0.2_" with digits at 1 and 3.
const QString angleMask = QStringLiteral("_9/9_;1;_");
const QString velocityMask = QStringLiteral("_9999_;1;_");
// Here the comma is a plain fixed character at position 3, between digits at 1, 2 and 4, 5.
const QString timeMask = QStringLiteral("_99,99_;1;_");
// The exclamation mark takes no place in the text. It puts blanks in front, so "25" reads as "
// 25".
const QString numberMask = QStringLiteral("!9999;1;_");

// A window that records the keys that reach it.
class KeyWindow : public QWidget
{
public:
    QList<int> keys;

protected:
    // A key arrives here only if the focused child passes it on, so the list shows what the field
    // did not keep to itself.
    void keyPressEvent(QKeyEvent* event) override { keys.append(event->key()); }
};

} // namespace

class TestMaskEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void programTextIsFitted_data();
    void programTextIsFitted();
    void editing_data();
    void editing();
    void caretPassesFixedCharacters_data();
    void caretPassesFixedCharacters();
    void separatorIsAlwaysDot_data();
    void separatorIsAlwaysDot();
    void changeEventOnlyForChanges();
    void escUndoesTypingAndReachesTheWindow();
    void pasteAndDropPutDigits();
    void contextMenuFollowsTheMask();
};

void TestMaskEdit::programTextIsFitted_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("shown");

    QTest::newRow("Rz whole") << rzMask << " Rz 5  "
                              << " Rz 5  "
                              << " Rz 5__";
    // The missing leading space of the mask is put back, so trimmed and whole texts give the same
    // result.
    QTest::newRow("Rz trimmed") << rzMask << "Rz 5"
                                << " Rz 5  "
                                << " Rz 5__";
    QTest::newRow("Rz empty") << rzMask << "Rz"
                              << " Rz    "
                              << " Rz ___";
    QTest::newRow("angle") << angleMask << "_0.2_"
                           << "_0.2_"
                           << "_0.2_";
    QTest::newRow("angleMask, other separator") << angleMask << "0,2"
                                                << "_0.2_"
                                                << "_0.2_";
    QTest::newRow("velocity") << velocityMask << "_5920_"
                              << "_5920_"
                              << "_5920_";
    QTest::newRow("velocityMask bare") << velocityMask << "5920"
                                       << "_5920_"
                                       << "_5920_";
    // A blank between fixed character and digits keeps its place. On screen it looks like the
    // fixed underscore before it, hence two underscores in a row.
    QTest::newRow("velocityMask blank inside") << velocityMask << "_ 592_"
                                               << "_ 592_"
                                               << "__592_";
    QTest::newRow("empty") << velocityMask << ""
                           << "_    _"
                           << "______";
    QTest::newRow("time") << timeMask << "_19,90_"
                          << "_19,90_"
                          << "_19,90_";
    QTest::newRow("timeMask bare") << timeMask << "19,90"
                                   << "_19,90_"
                                   << "_19,90_";
    // The fifth digit has no place and is dropped; the closing underscore stays.
    QTest::newRow("too long") << velocityMask << "_59201_"
                              << "_5920_"
                              << "_5920_";
    QTest::newRow("too long Rz") << rzMask << " Rz 12345"
                                 << " Rz 123"
                                 << " Rz 123";
    QTest::newRow("garbage") << velocityMask << "abc"
                             << "_    _"
                             << "______";
    // Characters that fit nowhere are skipped and the digits take the next free places: 1 and 2
    // fill the part before the comma.
    QTest::newRow("garbage with digits") << timeMask << "x1y2"
                                         << "_12,  _"
                                         << "_12,___";
    QTest::newRow("number") << numberMask << "0000"
                            << "0000"
                            << "0000";
    QTest::newRow("number short") << numberMask << "25"
                                  << "  25"
                                  << "__25";
    // Blanks go in front, yet an overlong text still loses its end: "1234", not "2345".
    QTest::newRow("number five digits") << numberMask << "12345"
                                        << "1234"
                                        << "1234";
    // The two views differ here: the minus is dropped and the field shows the digits from the left
    // with the blank last, while maskedText() moves that blank to the front.
    QTest::newRow("number negative") << numberMask << "-001"
                                     << " 001"
                                     << "001_";
}

void TestMaskEdit::programTextIsFitted()
{
    QFETCH(QString, mask);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QFETCH(QString, shown);

    MaskEdit edit;
    edit.setEditMask(mask);
    edit.setMaskedText(text);
    QCOMPARE(edit.maskedText(), expected);
    QCOMPARE(edit.displayText(), shown);
}

void TestMaskEdit::editing_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("initial");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QTestEventList>("events");
    QTest::addColumn<QString>("expected");

    const auto keys = [](const char* typed) {
        QTestEventList events;
        events.addKeyClicks(QString::fromLatin1(typed));
        return events;
    };
    // Clicks one key several times, optionally after a single different key that places the caret;
    // Key_unknown means there is no such key.
    const auto repeated = [](Qt::Key key, int times, Qt::Key first = Qt::Key_unknown) {
        QTestEventList events;
        if (first != Qt::Key_unknown)
            events.addKeyClick(first);
        for (int i = 0; i < times; ++i)
            events.addKeyClick(key);
        return events;
    };
    // Ctrl+A selects the fixed characters as well, so these rows also prove that erasing leaves
    // them in place.
    const auto selectAllThen = [](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTestEventList events;
        events.addKeyClick(Qt::Key_A, Qt::ControlModifier);
        events.addKeyClick(key, modifiers);
        return events;
    };

    // The caret starts before the fixed underscore at 0, and the first digit moves on to position
    // 1 by itself.
    QTest::newRow("typing passes the fixed start")
        << velocityMask << "" << 0 << keys("5920") << "_5920_";
    QTest::newRow("typing passes the comma") << timeMask << "" << 0 << keys("1990") << "_19,90_";
    QTest::newRow("typing passes the separator") << angleMask << "" << 0 << keys("02") << "_0.2_";
    QTest::newRow("typing after Rz") << rzMask << "" << 0 << keys("12") << " Rz 12 ";
    // Typing replaces the digit at the caret instead of pushing the others right: 7 takes the
    // place of 5.
    QTest::newRow("typing overwrites") << velocityMask << "_5920_" << 1 << keys("7") << "_7920_";
    // A space is accepted as a blank for one place; the digits after it do not close up.
    QTest::newRow("space blanks") << velocityMask << "_5920_" << 2 << keys(" ") << "_5 20_";
    QTest::newRow("letters refused") << velocityMask << "_5920_" << 1 << keys("a-") << "_5920_";
    QTest::newRow("nothing past the last digit")
        << velocityMask << "_5920_" << 6 << keys("1") << "_5920_";
    // The whole selection is blanked before the digit goes in, so 920 does not remain behind the
    // 3.
    QTest::newRow("typing over a selection") << velocityMask << "_5920_" << 0 << [] {
        QTestEventList events;
        events.addKeyClick(Qt::Key_A, Qt::ControlModifier);
        events.addKeyClicks(QStringLiteral("3"));
        return events;
    }() << "_3   _";
    QTest::newRow("number gives leading blanks") << numberMask << "0000" << 0 << [] {
        QTestEventList events;
        events.addKeyClick(Qt::Key_A, Qt::ControlModifier);
        events.addKeyClicks(QStringLiteral("25"));
        return events;
    }() << "  25";
    // Six presses for four digits: the two extra ones meet only blanks and the fixed underscore
    // and must change nothing.
    QTest::newRow("Backspace erases velocity")
        << velocityMask << "_5920_" << 0 << repeated(Qt::Key_Backspace, 6, Qt::Key_End) << "_    _";
    QTest::newRow("Backspace erases Rz")
        << rzMask << " Rz 999" << 0 << repeated(Qt::Key_Backspace, 5, Qt::Key_End) << " Rz    ";
    // Position 4 is just after the comma. Backspace steps over it and blanks the 9 at position 2.
    QTest::newRow("Backspace passes the comma")
        << timeMask << "_19,90_" << 4 << repeated(Qt::Key_Backspace, 1) << "_1 ,90_";
    // Each Delete blanks one digit and moves the caret on. If the caret stayed, the second press
    // would hit the same blank and leave "_ 920_".
    QTest::newRow("Delete walks forward")
        << velocityMask << "_5920_" << 0 << repeated(Qt::Key_Delete, 2, Qt::Key_Home) << "_  20_";
    QTest::newRow("selection deleted")
        << velocityMask << "_5920_" << 0 << selectAllThen(Qt::Key_Delete) << "_    _";
    QTest::newRow("selection erased by Backspace")
        << rzMask << " Rz 999" << 0 << selectAllThen(Qt::Key_Backspace) << " Rz    ";
    QTest::newRow("selection cut")
        << timeMask << "_19,90_" << 0 << selectAllThen(Qt::Key_X, Qt::ControlModifier) << "_  ,  _";
    // Ctrl+Z must not bring back the 5 that the typed 1 replaced; undoing is left to Esc.
    QTest::newRow("Qt's undo changes nothing") << velocityMask << "_5920_" << 1 << [] {
        QTestEventList events;
        events.addKeyClicks(QStringLiteral("1"));
        events.addKeyClick(Qt::Key_Z, Qt::ControlModifier);
        return events;
    }() << "_1920_";
}

void TestMaskEdit::editing()
{
    QFETCH(QString, mask);
    QFETCH(QString, initial);
    QFETCH(int, caret);
    QFETCH(QTestEventList, events);
    QFETCH(QString, expected);

    MaskEdit edit;
    edit.setEditMask(mask);
    edit.setMaskedText(initial);
    // Placed after the text, so the events start from the caret position of the row.
    edit.setCursorPosition(caret);
    events.simulate(&edit);
    QCOMPARE(edit.maskedText(), expected);
}

void TestMaskEdit::caretPassesFixedCharacters_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<int>("from");
    // Held as int because the fetched type must match the column type exactly; the test casts it
    // back to Qt::Key.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");

    QTest::newRow("Home lands on the first digit") << rzMask << 6 << int(Qt::Key_Home) << 4;
    QTest::newRow("Left stops at the first digit") << rzMask << 4 << int(Qt::Key_Left) << 4;
    // Position 5 lies between the last digit and the closing underscore, not at the end of the
    // text, which is 6.
    QTest::newRow("End lands after the last digit") << velocityMask << 2 << int(Qt::Key_End) << 5;
    // One press goes from 2 to 4: position 3, in front of the comma, is the end of the first pair
    // and is skipped.
    QTest::newRow("Right passes the comma") << timeMask << 2 << int(Qt::Key_Right) << 4;
    QTest::newRow("Left passes the comma") << timeMask << 4 << int(Qt::Key_Left) << 2;
    QTest::newRow("Right over the separator") << angleMask << 1 << int(Qt::Key_Right) << 3;
}

void TestMaskEdit::caretPassesFixedCharacters()
{
    QFETCH(QString, mask);
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, expected);

    MaskEdit edit;
    edit.setEditMask(mask);
    edit.setCursorPosition(from);
    QTest::keyClick(&edit, static_cast<Qt::Key>(key));
    QCOMPARE(edit.cursorPosition(), expected);
}

void TestMaskEdit::separatorIsAlwaysDot_data()
{
    QTest::addColumn<QLocale>("locale");
    // Russian and German write decimals with a comma, English with a dot, so the result must not
    // depend on the default locale.
    QTest::newRow("ru_RU") << QLocale(QLocale::Russian, QLocale::Russia);
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany);
}

void TestMaskEdit::separatorIsAlwaysDot()
{
    QFETCH(QLocale, locale);
    // Set before the field is created, so that both construction and mask setup run under this
    // locale.
    QLocale::setDefault(locale);

    MaskEdit edit;
    edit.setEditMask(angleMask);
    edit.setMaskedText(QStringLiteral("_0.2_"));
    QCOMPARE(edit.displayText(), QStringLiteral("_0.2_"));
    edit.setCursorPosition(0);
    QTest::keyClicks(&edit, QStringLiteral("35"));
    QCOMPARE(edit.maskedText(), QStringLiteral("_3.5_"));
    // The default locale is shared by the whole process, so it is put back for the tests that
    // follow.
    QLocale::setDefault(QLocale::c());
}

void TestMaskEdit::changeEventOnlyForChanges()
{
    MaskEdit edit;
    QSignalSpy changes(&edit, &MaskEdit::maskedTextChanged);
    // The mask alone turns an empty text into " Rz    ", which counts as the first change.
    edit.setEditMask(rzMask);
    QCOMPARE(changes.count(), 1);
    edit.setMaskedText(QStringLiteral(" Rz 5  "));
    // After fitting, this equals the text already there, so the count stays at 2.
    edit.setMaskedText(QStringLiteral("Rz 5"));
    QCOMPARE(changes.count(), 2);
    edit.setCursorPosition(4);
    // The 5 overwrites an equal digit and the letter is refused: two keystrokes, no change. The
    // caret has still moved on, so the 7 below lands at position 5.
    QTest::keyClicks(&edit, QStringLiteral("5a"));
    QCOMPARE(changes.count(), 2);
    QTest::keyClicks(&edit, QStringLiteral("7"));
    QCOMPARE(changes.count(), 3);
    QCOMPARE(changes.last().first().toString(), QStringLiteral(" Rz 57 "));
}

void TestMaskEdit::escUndoesTypingAndReachesTheWindow()
{
    KeyWindow window;
    auto* layout = new QVBoxLayout(&window);
    // Exists only so that the tested field can be entered by Tab.
    auto* before = new MaskEdit;
    auto* edit = new MaskEdit;
    layout->addWidget(before);
    layout->addWidget(edit);
    edit->setEditMask(velocityMask);
    edit->setMaskedText(QStringLiteral("_5920_"));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    before->setFocus();

    QTest::keyClick(before, Qt::Key_Tab);
    QVERIFY(edit->hasFocus());
    QCOMPARE(edit->selectedText(), edit->text());
    // Entry by Tab selected everything, so the first digit clears the old number and the result is
    // "_61  _".
    QTest::keyClicks(edit, QStringLiteral("61"));
    QCOMPARE(edit->maskedText(), QStringLiteral("_61  _"));
    QTest::keyClick(edit, Qt::Key_Escape);
    QCOMPARE(edit->maskedText(), QStringLiteral("_5920_"));
    // Esc both restores the text and travels on to the window. The exact list also shows that Tab
    // and the digits did not get there.
    QCOMPARE(window.keys, QList<int>{Qt::Key_Escape});

    // A text set by the program becomes the new state that Esc returns to, even while the field
    // keeps the focus. Without that the last Esc would bring back "_5920_".
    edit->setMaskedText(QStringLiteral("3260"));
    edit->setCursorPosition(1);
    QTest::keyClicks(edit, QStringLiteral("9"));
    QTest::keyClick(edit, Qt::Key_Escape);
    QCOMPARE(edit->maskedText(), QStringLiteral("_3260_"));
}

void TestMaskEdit::pasteAndDropPutDigits()
{
    MaskEdit edit;
    edit.resize(200, 20);
    edit.show();
    edit.setEditMask(timeMask);
    QGuiApplication::clipboard()->setText(QStringLiteral("19,90 мкс"));
    edit.setCursorPosition(0);
    // Only the digits 1990 are used; the comma comes from the mask, and the unit is skipped.
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit.maskedText(), QStringLiteral("_19,90_"));

    edit.selectAll();
    edit.setMaskedText(QString());
    // Dropped at the left edge, 2 and 0 fill the first two places and the letters are ignored.
    QVERIFY(co2::test::dropText(&edit, QPoint(1, 10), QStringLiteral("x2y0")));
    QCOMPARE(edit.maskedText(), QStringLiteral("_20,  _"));
    // With no digit to place, the drop is refused and the earlier digits are not blanked.
    QVERIFY(!co2::test::dropText(&edit, QPoint(1, 10), QStringLiteral("no digits")));
    QCOMPARE(edit.maskedText(), QStringLiteral("_20,  _"));
}

void TestMaskEdit::contextMenuFollowsTheMask()
{
    MaskEdit edit;
    edit.setEditMask(timeMask);
    edit.setMaskedText(QStringLiteral("_19,90_"));
    // Covers the 9 at 2, the comma at 3 and the 9 at 4; only the two digits turn blank.
    edit.setSelection(2, 3);
    QVERIFY(co2::test::triggerContextMenuEntry(&edit, QLineEdit::tr("Delete")));
    QCOMPARE(edit.maskedText(), QStringLiteral("_1 , 0_"));
    edit.setSelection(0, 7);
    QVERIFY(co2::test::triggerContextMenuEntry(&edit, QLineEdit::tr("Cu&t")));
    QCOMPARE(edit.maskedText(), QStringLiteral("_  ,  _"));
    // The clipboard receives the text as shown, with underscores for blanks, unlike maskedText(),
    // which gives spaces.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("_1_,_0_"));
    // The caret stands in front of the comma, so pasting starts at position 4. The comma in "4,5"
    // does not line up with the one in the mask: both digits go behind it.
    edit.setCursorPosition(3);
    QGuiApplication::clipboard()->setText(QStringLiteral("4,5"));
    QVERIFY(co2::test::triggerContextMenuEntry(&edit, QLineEdit::tr("&Paste")));
    QCOMPARE(edit.maskedText(), QStringLiteral("_  ,45_"));
}

QTEST_MAIN(TestMaskEdit)
#include "tst_maskedit.moc"
