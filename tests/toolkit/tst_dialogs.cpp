// The real Qt boxes and file dialogs behind co2::dialogs(): each kind of box is shown, found
// as the active modal widget, checked and answered with Enter, Esc or closing.
#include "modalanswer.h"
#include "toolkit/dialogs.h"
#include "toolkit/qtdialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

using co2::test::ModalAnswer;

namespace {

// One value for each message box of co2::Dialogs under test; show() maps it to the call.
enum class Kind
{
    Information,
    Error,
    Question,
    Confirmation,
    ErrorReport
};
enum class Answer
{
    Enter,
    Escape,
    Close
};

// Translates every standard button, so that a box using Qt's own buttons shows.
class ButtonTranslator : public QTranslator
{
public:
    // Qt looks up the captions of its standard buttons in this context. A box that let Qt name its
    // buttons would show this word and fail the comparison in boxes(); for other contexts the null
    // string leaves the source text as it is.
    QString translate(const char* context, const char*, const char*, int) const override
    {
        return qstrcmp(context, "QPlatformTheme") == 0 ? QStringLiteral("Кнопка") : QString();
    }
    // A QTranslator with no file loaded reports itself empty, and installTranslator() then returns
    // false without announcing a language change.
    bool isEmpty() const override { return false; }
};

// What the box showed, as far as the program decides it.
struct Seen
{
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString defaultButton;
    QString escapeButton;
    bool modal = false;
    bool centred = false;
};

// Has to run while the box is open: it reads the live widget and keeps plain values, which boxes()
// checks after the box is gone.
Seen look(const QMessageBox* box)
{
    Seen seen;
    seen.caption = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    for (const QAbstractButton* button : box->buttons())
        seen.buttons.append(button->text());
    // The order of the buttons can follow the platform's layout, so the captions are sorted to
    // compare equal everywhere.
    seen.buttons.sort();
    // A box without such a button gives an empty string, so the test fails on a comparison instead
    // of crashing on a null pointer.
    seen.defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
    seen.escapeButton = box->escapeButton() ? box->escapeButton()->text() : QString();
    seen.modal = box->isModal();
    const QPoint offset =
        box->frameGeometry().center() - box->screen()->availableGeometry().center();
    // Rounding can move the centre by a pixel on each axis: an offset of (1, -1) has length 2 and
    // still passes.
    seen.centred = offset.manhattanLength() <= 2;
    return seen;
}

// Called from the ModalAnswer callback, inside the box's own event loop; answering ends that loop
// and lets show() return.
void answer(QWidget* box, Answer how)
{
    switch (how) {
    case Answer::Enter:
        QTest::keyClick(box, Qt::Key_Return);
        break;
    case Answer::Escape:
        QTest::keyClick(box, Qt::Key_Escape);
        break;
    case Answer::Close:
        box->close();
        break;
    }
}

// Blocks until the box is answered, so a ModalAnswer must already be waiting. Boxes that offer no
// choice count as true, which is what their rows expect.
bool show(Kind kind, const QString& text)
{
    co2::Dialogs& dialogs = co2::dialogs();
    switch (kind) {
    case Kind::Information:
        dialogs.information(text);
        return true;
    case Kind::Error:
        dialogs.error(text);
        return true;
    case Kind::Question:
        return dialogs.question(text);
    case Kind::Confirmation:
        return dialogs.confirmation(text);
    case Kind::ErrorReport:
        dialogs.errorReport(text);
        return true;
    }
    return false;
}

} // namespace

// Makes both enums known to Qt's meta-type system, through which the data columns and QFETCH pass
// them.
Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Answer)

class TestDialogs : public QObject
{
    Q_OBJECT

private:
    // A member, so that it lives as long as the tests; the application keeps only a pointer to an
    // installed translator.
    ButtonTranslator m_translator;

private Q_SLOTS:
    void initTestCase();
    void boxes_data();
    void boxes();
    void saveDialogAddsTheDefaultSuffix();
    void openDialogCancelled();
};

void TestDialogs::initTestCase()
{
    co2::setProgramDialogs(&co2::qtDialogs());
    // The "error report" row expects this title as its caption.
    co2::setApplicationTitle(QStringLiteral("Паспорт СО-2"));
    // Qt's display name would be appended to every caption shown, so the title is not it.
    QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    QCoreApplication::installTranslator(&m_translator);
}

void TestDialogs::boxes_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<Answer>("how");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("defaultButton");
    QTest::addColumn<QString>("escapeButton");
    QTest::addColumn<bool>("expected");

    // Question boxes are expected to carry the executable's file name, taken at run time so that
    // the rows hold whatever the test program is called.
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // These lists are in sorted order to match look(): "&No" before "&Yes", "&Cancel" before
    // "&OK".
    const QStringList ok{QStringLiteral("&OK")};
    const QStringList yesNo{QStringLiteral("&No"), QStringLiteral("&Yes")};
    const QStringList okCancel{QStringLiteral("&Cancel"), QStringLiteral("&OK")};

    // With a single button, the same one is both default and escape button, so any way of
    // answering ends in it.
    QTest::newRow("information") << Kind::Information << Answer::Enter << "Information"
                                 << int(QMessageBox::Information) << ok << "&OK"
                                 << "&OK" << true;
    QTest::newRow("error") << Kind::Error << Answer::Escape << "Error" << int(QMessageBox::Critical)
                           << ok << "&OK"
                           << "&OK" << true;
    // The three question rows differ only in the answer: Enter takes the default "&Yes" and gives
    // true, Esc and closing take "&No" and give false.
    QTest::newRow("question: Enter is Yes")
        << Kind::Question << Answer::Enter << program << int(QMessageBox::NoIcon) << yesNo << "&Yes"
        << "&No" << true;
    QTest::newRow("question: Esc is No") << Kind::Question << Answer::Escape << program
                                         << int(QMessageBox::NoIcon) << yesNo << "&Yes"
                                         << "&No" << false;
    QTest::newRow("question: closing is No")
        << Kind::Question << Answer::Close << program << int(QMessageBox::NoIcon) << yesNo << "&Yes"
        << "&No" << false;
    QTest::newRow("confirmation: Enter is OK") << Kind::Confirmation << Answer::Enter << "Confirm"
                                               << int(QMessageBox::Question) << okCancel << "&OK"
                                               << "&Cancel" << true;
    QTest::newRow("confirmation: Esc is Cancel")
        << Kind::Confirmation << Answer::Escape << "Confirm" << int(QMessageBox::Question)
        << okCancel << "&OK"
        << "&Cancel" << false;
    QTest::newRow("confirmation: closing is Cancel")
        << Kind::Confirmation << Answer::Close << "Confirm" << int(QMessageBox::Question)
        << okCancel << "&OK"
        << "&Cancel" << false;
    // Unlike the other boxes, the report's button has no ampersand, hence its own list instead of
    // ok.
    QTest::newRow("error report") << Kind::ErrorReport << Answer::Enter << "Паспорт СО-2"
                                  << int(QMessageBox::Critical) << QStringList{"OK"} << "OK"
                                  << "OK" << true;
}

void TestDialogs::boxes()
{
    QFETCH(Kind, kind);
    QFETCH(Answer, how);
    QFETCH(QString, caption);
    QFETCH(int, icon);
    QFETCH(QStringList, buttons);
    QFETCH(QString, defaultButton);
    QFETCH(QString, escapeButton);
    QFETCH(bool, expected);

    const QString text = QStringLiteral("Файл уже существует. Заменить ?");
    Seen seen;
    // Must exist before show() blocks: its timer fires in the box's event loop, where the callback
    // fills seen and then answers. For "question: Esc is No", look() records the buttons, Esc
    // closes the box and show() returns false.
    ModalAnswer modal([&](QWidget* window) {
        // A window of another type leaves seen at its defaults but is still answered, so the test
        // fails below without waiting for the time limit.
        if (auto* box = qobject_cast<QMessageBox*>(window))
            seen = look(box);
        answer(window, how);
    });
    const bool result = show(kind, text);

    QVERIFY(modal.acted());
    // A box rejected at the time limit could also give false, just what the Esc rows expect, so
    // this is ruled out before the result is compared.
    QVERIFY(!modal.forced());
    QCOMPARE(seen.caption, caption);
    QCOMPARE(seen.text, text);
    QCOMPARE(int(seen.icon), icon);
    QCOMPARE(seen.buttons, buttons);
    QCOMPARE(seen.defaultButton, defaultButton);
    QCOMPARE(seen.escapeButton, escapeButton);
    QVERIFY(seen.modal);
    QVERIFY(seen.centred);
    QCOMPARE(result, expected);
}

void TestDialogs::saveDialogAddsTheDefaultSuffix()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QString title;
    QString proposed;
    QString suffix;
    ModalAnswer modal([&](QWidget* window) {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        // Another kind of window stays open until ModalAnswer rejects it, and forced() then fails
        // the test.
        if (!dialog)
            return;
        title = dialog->windowTitle();
        // value(0) gives an empty string for an empty list, where at(0) would assert.
        proposed = dialog->selectedFiles().value(0);
        suffix = dialog->defaultSuffix();
        dialog->selectFile(QStringLiteral("pasport"));
        // accept() is protected in QFileDialog but public in QDialog; being virtual, it still runs
        // the file dialog's version.
        static_cast<QDialog*>(dialog)->accept();
    });
    const auto path = co2::dialogs().saveFileName(
        {QStringLiteral("Записать файл (как)"), folder.path(), QStringLiteral("noname"),
         QStringLiteral("*.co2 (*.co2)"), QStringLiteral("co2")});

    QVERIFY(modal.acted());
    QVERIFY(!modal.forced());
    QCOMPARE(title, QStringLiteral("Записать файл (как)"));
    // The request names "noname" and the suffix "co2" separately; the dialog has to propose them
    // joined.
    QCOMPARE(proposed, folder.filePath(QStringLiteral("noname.co2")));
    QCOMPARE(suffix, QStringLiteral("co2"));
    // The callback selected "pasport" without an extension, so the ".co2" here can only come from
    // the default suffix.
    QCOMPARE(path, std::optional<QString>(folder.filePath(QStringLiteral("pasport.co2"))));
}

void TestDialogs::openDialogCancelled()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QString title;
    QString directory;
    ModalAnswer modal([&](QWidget* window) {
        title = window->windowTitle();
        // For any other window directory stays empty and fails its comparison, while the Esc below
        // is sent regardless.
        if (auto* dialog = qobject_cast<QFileDialog*>(window))
            directory = dialog->directory().path();
        QTest::keyClick(window, Qt::Key_Escape);
    });
    const auto path = co2::dialogs().openFileName(
        {QStringLiteral("Открыть"), folder.path(), {}, QStringLiteral("*.co2 (*.co2)"), {}});

    QVERIFY(modal.acted());
    QVERIFY(!modal.forced());
    QCOMPARE(title, QStringLiteral("Открыть"));
    QCOMPARE(directory, folder.path());
    // Cancelling has to give no value at all, which differs from an optional holding an empty
    // path.
    QCOMPARE(path, std::nullopt);
}

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
