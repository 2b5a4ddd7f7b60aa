// co2::Edit: the typing limit against program-set texts on every input path, the Windows-1251
// filter, the change event and the selection on keyboard entry.
#include "toolkit/edit.h"
#include "toolkit/fonts.h"
#include "toolkit/maskedit.h"
#include "userinput.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using co2::Edit;

// Drives an edit field through typing, clipboard, drag and drop, input method and Tab, then
// compares the resulting text, signal count, selection or drawn pixels. The rule under test has
// two sides: setText() keeps a text longer than the limit, while what the user enters is filtered
// first and then cut to the room that is left, a limit of 0 meaning none. The typing and paste
// tests follow one course: set the limit, the text and the selection in that order, act, compare.
// Each test builds its own field, so no text carries over.
class TestEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs slots by name: the one ending in _data fills a table, and its partner then
    // runs once per row.
    void typingStopsAtTheLimit_data();
    void typingStopsAtTheLimit();
    void programSetTextStaysWhole();
    void pasteIsCutToFit_data();
    void pasteIsCutToFit();
    void dropIsCutToFit();
    void inputMethodIsCutToFit();
    void changeEventOnlyForChanges();
    void tabEntrySelectsAll();
    void baselineOfLabel_data();
    void baselineOfLabel();
};

void TestEdit::typingStopsAtTheLimit_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("initial");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");

    // Thirteen characters, so with a limit of 10 the last three keystrokes are lost and "№
    // 00001234" remains.
    const QString number = QStringLiteral("№ 00001234567");
    QTest::newRow("stops at 10") << 10 << QString() << 0 << 0 << number << number.left(10);
    QTest::newRow("no limit") << 0 << QString() << 0 << 0 << number << number;
    // The limit counts what is left after the selection goes: X replaces "cd" and gives "abXe", Y
    // fills the fifth place, and Z finds no room.
    QTest::newRow("replaced selection frees room")
        << 5 << QStringLiteral("abcde") << 2 << 2 << QStringLiteral("XYZ")
        << QStringLiteral("abXYe");
    // Eight characters already exceed the limit of 4, so the keystroke is refused and the existing
    // text is not trimmed.
    QTest::newRow("long program text: no typing")
        << 4 << QStringLiteral("abcdefgh") << 8 << 0 << QStringLiteral("x")
        << QStringLiteral("abcdefgh");
    // Replacing "abcde" by x leaves "xfgh", exactly 4 characters, so y and z are refused.
    QTest::newRow("long program text: typing over enough selection")
        << 4 << QStringLiteral("abcdefgh") << 0 << 5 << QStringLiteral("xyz")
        << QStringLiteral("xfgh");
    // Refusal works per character: 中, é and ☃ are dropped while the characters around them still
    // arrive. The euro sign and Cyrillic letters belong to Windows-1251.
    QTest::newRow("outside Windows-1251 refused")
        << 0 << QString() << 0 << 0 << QString::fromUtf8("a中é☃€Жё") << QString::fromUtf8("a€Жё");
}

void TestEdit::typingStopsAtTheLimit()
{
    QFETCH(int, limit);
    QFETCH(QString, initial);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(QString, typed);
    QFETCH(QString, expected);

    Edit edit;
    edit.setMaxTypedLength(limit);
    edit.setText(initial);
    edit.setSelection(selectionStart, selectionLength);
    co2::test::typeText(&edit, typed);
    QCOMPARE(edit.text(), expected);
}

void TestEdit::programSetTextStaysWhole()
{
    Edit edit;
    // baselineOfLabel() needs this as well: a dark frame line would count as ink below the
    // letters.
    QVERIFY(!edit.hasFrame());
    edit.setMaxTypedLength(10);
    const QString longer = QStringLiteral("№ 0000 и ещё двадцать знаков");
    edit.setText(longer);
    QCOMPARE(edit.text(), longer);
    QCOMPARE(edit.displayText(), longer);
    // Erasing must work above the limit too. The text goes from 28 to 27 characters, still far
    // over 10, and the caret stands at the end because setText() puts it there.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QCOMPARE(edit.text(), longer.chopped(1));
}

void TestEdit::pasteIsCutToFit_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("initial");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("expected");

    // Four of ten places are taken, so the first six pasted characters fit and "901234" is cut
    // off.
    QTest::newRow("Ctrl+V cut to fit")
        << "ctrl+v" << 10 << QStringLiteral("№ 12") << 4 << 0 << QStringLiteral("345678901234")
        << QStringLiteral("№ 12345678");
    QTest::newRow("Shift+Insert into a full field")
        << "shift+insert" << 10 << QStringLiteral("abcdefghij") << 10 << 0 << QStringLiteral("x")
        << QStringLiteral("abcdefghij");
    // Shows that filtering comes before cutting. Without "b" two characters remain, leaving room
    // for four; the filtered "XYZWV" gives "XYZW". Cutting first would spend two places on 中 and
    // the line break and insert only "XY".
    QTest::newRow("menu: filtered, over a selection")
        << "menu" << 6 << QStringLiteral("abc") << 1 << 1 << QString::fromUtf8("中XY\nZWV")
        << QStringLiteral("aXYZWc");
    QTest::newRow("menu: into a long program text")
        << "menu" << 3 << QStringLiteral("abcdef") << 6 << 0 << QStringLiteral("x")
        << QStringLiteral("abcdef");
    // With no limit only the filter acts, and it takes out the tab as well as 中.
    QTest::newRow("Ctrl+V without limit drops what 1251 lacks")
        << "ctrl+v" << 0 << QString() << 0 << 0 << QString::fromUtf8("a\tb€c中")
        << QString::fromUtf8("ab€c");
}

void TestEdit::pasteIsCutToFit()
{
    QFETCH(QString, how);
    QFETCH(int, limit);
    QFETCH(QString, initial);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(QString, clipboard);
    QFETCH(QString, expected);

    Edit edit;
    edit.setMaxTypedLength(limit);
    edit.setText(initial);
    edit.setSelection(selectionStart, selectionLength);
    QGuiApplication::clipboard()->setText(clipboard);
    // Created after setText(), so the count covers the paste alone.
    QSignalSpy changes(&edit, &QLineEdit::textChanged);
    if (how == QLatin1String("ctrl+v"))
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    else if (how == QLatin1String("shift+insert"))
        QTest::keyClick(&edit, Qt::Key_Insert, Qt::ShiftModifier);
    else
        QVERIFY(co2::test::triggerContextMenuEntry(&edit, QLineEdit::tr("&Paste")));
    QCOMPARE(edit.text(), expected);
    // Replacing a selection by pasted text must arrive as one change, not as a deletion and an
    // insertion, and a refused paste must stay silent.
    QCOMPARE(changes.count(), expected == initial ? 0 : 1);
}

void TestEdit::dropIsCutToFit()
{
    Edit edit;
    edit.resize(200, 20);
    edit.show();
    edit.setMaxTypedLength(8);
    edit.setText(QStringLiteral("abc"));
    // Near the right edge, well past "abc", so that the dropped text lands after the last
    // character.
    const QPoint end(edit.width() - 2, edit.height() / 2);
    // Three of eight places are taken; 中 is filtered out first, then "12345" fills the remaining
    // five.
    QVERIFY(co2::test::dropText(&edit, end, QString::fromUtf8("1中2345678")));
    QCOMPARE(edit.text(), QStringLiteral("abc12345"));
    // The field is now full, so the drop itself must be refused, not merely leave the text as it
    // was.
    QVERIFY(!co2::test::dropText(&edit, end, QStringLiteral("9")));
    QCOMPARE(edit.text(), QStringLiteral("abc12345"));
}

void TestEdit::inputMethodIsCutToFit()
{
    Edit edit;
    edit.setMaxTypedLength(3);
    QInputMethodEvent event;
    // An input method delivers its text in one piece, without a key press per character. Filtering
    // leaves four letters, and the limit keeps three.
    event.setCommitString(QString::fromUtf8("Ж中ЖЖЖ"));
    QCoreApplication::sendEvent(&edit, &event);
    QCOMPARE(edit.text(), QString::fromUtf8("ЖЖЖ"));
}

void TestEdit::changeEventOnlyForChanges()
{
    Edit edit;
    edit.setMaxTypedLength(5);
    QSignalSpy changes(&edit, &QLineEdit::textChanged);
    edit.setText(QStringLiteral("text set by the program"));
    // Setting the same text again must not signal a change.
    edit.setText(QStringLiteral("text set by the program"));
    QCOMPARE(changes.count(), 1);
    // Needed before typing: the program's text is longer than 5, so keystrokes would be refused.
    edit.clear();
    QTest::keyClicks(&edit, QStringLiteral("abcdefg"));
    // One signal from the first setText(), one from clear() and five from accepted keys; "f" and
    // "g" add none.
    QCOMPARE(changes.count(), 1 + 1 + 5);
    QCOMPARE(changes.last().first().toString(), QStringLiteral("abcde"));
}

void TestEdit::tabEntrySelectsAll()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new Edit;
    auto* second = new Edit;
    layout->addWidget(first);
    layout->addWidget(second);
    second->setText(QStringLiteral(" 220 мм"));
    window.show();
    // Keyboard focus needs an active window; without this wait the focus checks below could fail.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Tab);
    QVERIFY(second->hasFocus());
    QCOMPARE(second->selectedText(), second->text());
}

namespace {

// The lowest row holding a dark pixel within the rectangle: the baseline of capitals.
int lowestInk(const QImage& image, const QRect& within)
{
    // Scans upwards from the bottom, so the first dark pixel met is on the lowest inked row.
    // Capitals without descenders are needed, or the row would lie below the baseline.
    for (int y = within.bottom(); y >= within.top(); --y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return y;
    // No ink at all; the caller checks for this before comparing.
    return -1;
}

} // namespace

void TestEdit::baselineOfLabel_data()
{
    QTest::addColumn<bool>("masked");
    QTest::addColumn<int>("fontHeight");
    QTest::addColumn<int>("fieldHeight");

    QTest::newRow("edit, 12 px in 16") << false << 12 << 16;
    QTest::newRow("edit, 14 px in 18") << false << 14 << 18;
    QTest::newRow("masked edit, 15 px in 17") << true << 15 << 17;
}

// A label and a field that start on the same row show their texts on one baseline.
void TestEdit::baselineOfLabel()
{
    QFETCH(bool, masked);
    QFETCH(int, fontHeight);
    QFETCH(int, fieldHeight);
    co2::installFontSubstitutions();
    QWidget page;
    page.resize(300, 40);
    auto* label = new QLabel(QStringLiteral("НОМЕР"), &page);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(10, 10, 120, fieldHeight - 1);
    QLineEdit* field = masked ? static_cast<QLineEdit*>(new co2::MaskEdit(&page))
                              : static_cast<QLineEdit*>(new co2::Edit(&page));
    field->setText(QStringLiteral("НОМЕР"));
    field->setGeometry(150, 10, 120, fieldHeight);
    // Set on the page after both children exist, so label and field inherit the same font.
    page.setFont(co2::formFont(fontHeight, false));

    const QImage image = page.grab().toImage();

    const int labelLine = lowestInk(image, label->geometry());
    // Rules out -1, since two blank areas would otherwise compare as equal.
    QVERIFY(labelLine > 0);
    QCOMPARE(lowestInk(image, field->geometry()), labelLine);
}

QTEST_MAIN(TestEdit)
#include "tst_edit.moc"
