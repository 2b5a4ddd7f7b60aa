// The files-folder and passport-number dialogs against a temporary settings file: what they show
// when activated, what the number field takes, and what OK stores (also when the store is
// refused). Errors are answered by ScriptedDialogs.
#include "filesupport.h"
#include "modalanswer.h"
#include "passport/profile.h"
#include "passport/settingsfile.h"
#include "scripteddialogs.h"
#include "settings/filepathform.h"
#include "settings/pasportnumberform.h"
#include "toolkit/formscaler.h"
#include "toolkit/maskedit.h"
#include "toolkit/qtdialogs.h"
#include "userinput.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;
using co2::test::ModalAnswer;
using co2::test::ScriptedDialogs;
using co2::test::writeBytes;

namespace {

// Rows for a test that runs on either dialog.
void addBothDialogs()
{
    QTest::addColumn<bool>("numberDialog");
    QTest::newRow("passport number") << true;
    QTest::newRow("files folder") << false;
}

QString storedText(const QString& path, const QString& key)
{
    return co2::ProfileFile::read(path).readLongText(u"Setting"_s, key, u"<missing>"_s);
}

QStringList reports(ScriptedDialogs& dialogs)
{
    QStringList texts;
    for (const ScriptedDialogs::Shown& shown : dialogs.takeShown())
        texts.append(shown.text);
    return texts;
}

} // namespace

class TestSettingsDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void numberShown_data();
    void numberShown();
    void numberOutOfRange();
    void typedNumber();
    void emptiedField();
    void activationRereads();
    void numberEnterStores();
    void backFromErrorBox();
    void rangeErrorOnce();

    void folderField();
    void folderStored_data();
    void folderStored();

    void refusedStoreCloses_data();
    void refusedStoreCloses();

    void placeOnScreen();
    void escapeClosesWithoutStoring_data();
    void escapeClosesWithoutStoring();

private:
    void activate(QWidget* window);
    co2::MaskEdit* field() const
    {
        return m_number->findChild<co2::MaskEdit*>(u"NumberMaskEdit"_s);
    }
    QString label() const { return m_number->findChild<QLabel*>(u"Label1"_s)->text(); }
    void clickOk(QWidget* form) { form->findChild<QPushButton*>(u"BitBtn1"_s)->click(); }
    void refuseWrites();
    void answerErrorBox(const std::function<void()>& raise);

    std::optional<QTemporaryDir> m_dir;
    QString m_settings;
    std::optional<ScriptedDialogs> m_dialogs;
    std::unique_ptr<TPasportNumberForm> m_number;
    std::unique_ptr<TFilePathForm> m_folder;
    std::unique_ptr<QWidget> m_other;
};

void TestSettingsDialogs::init()
{
    co2::setProgramDialogs(&co2::qtDialogs());
    m_dir.emplace();
    QVERIFY(m_dir->isValid());
    m_settings = m_dir->filePath(u"co2passport.ini"_s);
    co2::setProgramSettingsPath(m_settings);
    m_dialogs.emplace();
    m_number = std::make_unique<TPasportNumberForm>();
    m_folder = std::make_unique<TFilePathForm>(1.0);
    m_other = std::make_unique<QWidget>();
}

void TestSettingsDialogs::cleanup()
{
    m_other.reset();
    m_folder.reset();
    m_number.reset();
    m_dialogs.reset();
    co2::setProgramSettingsPath(QString());
    m_dir.reset();
}

void TestSettingsDialogs::activate(QWidget* window)
{
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// A settings file that cannot be written: its folder is a regular file.
void TestSettingsDialogs::refuseWrites()
{
    const QString plain = m_dir->filePath(u"plain"_s);
    QVERIFY(writeBytes(plain, "not a folder"));
    m_settings = plain + u"/co2passport.ini"_s;
    co2::setProgramSettingsPath(m_settings);
}

// Qt's own error box, which takes the activation while it is up, answered with Enter.
void TestSettingsDialogs::answerErrorBox(const std::function<void()>& raise)
{
    m_dialogs.reset();
    ModalAnswer report([](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); });
    raise();
    QTRY_VERIFY(report.acted() && !QApplication::activeModalWidget());
    QVERIFY(!report.forced());
}

void TestSettingsDialogs::numberShown_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("stored");

    // The field already holds 0000, so nothing changes and the label keeps its first caption.
    QTest::newRow("no settings file") << QByteArray() << u"0000"_s << u"00000"_s << u"0"_s;
    QTest::newRow("25") << QByteArray("[Setting]\r\nNumber=25\r\n") << u"0025"_s << u"25"_s
                        << u"25"_s;
    QTest::newRow("no number") << QByteArray("[Setting]\r\nNumber=x\r\n") << u"0000"_s << u"00000"_s
                               << u"0"_s;
    QTest::newRow("9999") << QByteArray("[Setting]\r\nNumber=9999\r\n") << u"9999"_s << u"9999"_s
                          << u"9999"_s;
    // Beyond four digits or negative: the field is left empty rather than cut, the label shows
    // the number whole and OK stores it back.
    QTest::newRow("five digits") << QByteArray("[Setting]\r\nNumber=12345\r\n") << u"    "_s
                                 << u"12345"_s << u"12345"_s;
    QTest::newRow("negative") << QByteArray("[Setting]\r\nNumber=-5\r\n") << u"    "_s << u"-5"_s
                              << u"-5"_s;
}

// OK without any change stores back the number read on activation.
void TestSettingsDialogs::numberShown()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, shown);
    QFETCH(QString, label);
    QFETCH(QString, stored);
    if (!file.isEmpty())
        QVERIFY(writeBytes(m_settings, file));

    activate(m_number.get());

    QCOMPARE(field()->maskedText(), shown);
    QCOMPARE(this->label(), label);
    clickOk(m_number.get());
    QVERIFY(!m_number->isVisible());
    QCOMPARE(m_number->result(), int(QDialog::Accepted));
    QCOMPARE(storedText(m_settings, u"Number"_s), stored);
    QCOMPARE(reports(*m_dialogs), QStringList());
}

void TestSettingsDialogs::numberOutOfRange()
{
    QVERIFY(writeBytes(m_settings, "[Setting]\r\nNumber=25\r\n"));
    activate(m_number.get());
    QVERIFY(writeBytes(m_settings, "[Setting]\r\nNumber=40000\r\n"));

    activate(m_other.get());
    activate(m_number.get());

    QCOMPARE(reports(*m_dialogs), QStringList{u"Range check error."_s});
    QCOMPARE(field()->maskedText(), u"0025"_s);
    QCOMPARE(label(), u"25"_s);
    clickOk(m_number.get());
    QCOMPARE(storedText(m_settings, u"Number"_s), u"25"_s);
}

void TestSettingsDialogs::typedNumber()
{
    activate(m_number.get());
    QTest::keyClick(field(), Qt::Key_A, Qt::ControlModifier);

    QTest::keyClicks(field(), u"42"_s);

    QCOMPARE(field()->maskedText(), u"  42"_s);
    QCOMPARE(label(), u"42"_s);
    clickOk(m_number.get());
    QCOMPARE(storedText(m_settings, u"Number"_s), u"42"_s);
    QCOMPARE(co2::passportCounter(), std::int16_t(42));
}

// An emptied field is no number: reported, and OK stores the number taken before.
void TestSettingsDialogs::emptiedField()
{
    QVERIFY(writeBytes(m_settings, "[Setting]\r\nNumber=25\r\n"));
    activate(m_number.get());
    QTest::keyClick(field(), Qt::Key_A, Qt::ControlModifier);

    QTest::keyClick(field(), Qt::Key_Delete);

    QCOMPARE(reports(*m_dialogs), QStringList{u"'    ' is not a valid integer value."_s});
    QCOMPARE(label(), u"25"_s);
    clickOk(m_number.get());
    QCOMPARE(storedText(m_settings, u"Number"_s), u"25"_s);
}

// Typing not confirmed with OK is replaced by the stored number when the window comes back.
void TestSettingsDialogs::activationRereads()
{
    QVERIFY(writeBytes(m_settings, "[Setting]\r\nNumber=25\r\n"));
    activate(m_number.get());
    QTest::keyClick(field(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field(), u"7"_s);
    QCOMPARE(label(), u"7"_s);

    activate(m_other.get());
    activate(m_number.get());

    QCOMPARE(field()->maskedText(), u"0025"_s);
    QCOMPARE(label(), u"25"_s);
}

void TestSettingsDialogs::numberEnterStores()
{
    activate(m_number.get());
    QTest::keyClick(field(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field(), u"3"_s);

    QTest::keyClick(field(), Qt::Key_Return);

    QVERIFY(!m_number->isVisible());
    QCOMPARE(storedText(m_settings, u"Number"_s), u"3"_s);
}

// When an error box closes the dialog becomes active again; that is no coming back from another
// window, so the number being typed stays and OK stores the number taken before the error.
void TestSettingsDialogs::backFromErrorBox()
{
    QVERIFY(writeBytes(m_settings, "[Setting]\r\nNumber=25\r\n"));
    activate(m_number.get());
    QTest::keyClick(field(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field(), u"37"_s);
    QTest::keyClick(field(), Qt::Key_A, Qt::ControlModifier);

    answerErrorBox([this] { QTest::keyClick(field(), Qt::Key_Delete); });
    activate(m_number.get());

    QCOMPARE(field()->maskedText(), u"    "_s);
    QCOMPARE(label(), u"37"_s);
    clickOk(m_number.get());
    QCOMPARE(storedText(m_settings, u"Number"_s), u"37"_s);
}

// A stored number out of range is reported once, not again each time its report closes.
void TestSettingsDialogs::rangeErrorOnce()
{
    QVERIFY(writeBytes(m_settings, "[Setting]\r\nNumber=40000\r\n"));
    answerErrorBox([this] {
        m_number->show();
        m_number->activateWindow();
    });

    ModalAnswer again([](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); }, 50);
    activate(m_number.get());

    QVERIFY(!again.acted());
    QCOMPARE(field()->maskedText(), u"0000"_s);
}

// The field starts with the default folder of the passports, not the stored one.
void TestSettingsDialogs::folderField()
{
    QVERIFY(writeBytes(m_settings, "[Setting]\r\nFilePath=C:\\CO2\\\r\n"));
    TFilePathForm form(1.0);
    auto* edit = form.findChild<QLineEdit*>(u"FilePathEdit"_s);

    QCOMPARE(edit->text(), co2::defaultPassportFolder());
    clickOk(&form);
    QCOMPARE(storedText(m_settings, u"FilePath"_s), co2::defaultPassportFolder());
}

void TestSettingsDialogs::folderStored_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("as typed") << u"D:\\ПАСПОРТА"_s;
    QTest::newRow("not a folder") << u"/no/such/folder"_s;
    QTest::newRow("empty") << QString();
}

// Stored unchanged; an empty text is stored empty and is then the folder the dialogs start in.
void TestSettingsDialogs::folderStored()
{
    QFETCH(QString, typed);
    activate(m_folder.get());
    auto* edit = m_folder->findChild<QLineEdit*>(u"FilePathEdit"_s);
    edit->clear();
    co2::test::typeText(edit, typed);
    QCOMPARE(edit->text(), typed);

    QTest::keyClick(edit, Qt::Key_Return);

    QVERIFY(!m_folder->isVisible());
    QCOMPARE(m_folder->result(), int(QDialog::Accepted));
    QCOMPARE(storedText(m_settings, u"FilePath"_s), typed);
    QCOMPARE(co2::passportFolder(), typed);
    QCOMPARE(edit->text(), typed);
}

void TestSettingsDialogs::refusedStoreCloses_data()
{
    addBothDialogs();
}

void TestSettingsDialogs::refusedStoreCloses()
{
    QFETCH(bool, numberDialog);
    refuseWrites();
    QDialog* form = numberDialog ? static_cast<QDialog*>(m_number.get()) : m_folder.get();
    activate(form);

    clickOk(form);

    QCOMPARE(reports(*m_dialogs), QStringList{u"Unable to write to "_s + m_settings + u"."_s});
    QVERIFY(!form->isVisible());
    QCOMPARE(form->result(), int(QDialog::Accepted));
}

// In the screen's own pixels, whatever Qt's scaling of them (this test also runs at a scale of
// 1.25): the number dialog at its client size and place; the files-folder dialog at its outer
// size, scaled to the screen's resolution, its frame centred on the screen.
void TestSettingsDialogs::placeOnScreen()
{
    const qreal ratio = m_number->screen()->devicePixelRatio();
    const auto inScreenPixels = [ratio](QRect logical) {
        return QRect((QPointF(logical.topLeft()) * ratio).toPoint(),
                     (QSizeF(logical.size()) * ratio).toSize());
    };
    activate(m_number.get());
    QCOMPARE(inScreenPixels(m_number->geometry()).size(), QSize(388, 91));
    // A logical pixel may be more than one of the screen's: the place is kept to within one.
    const QPoint offPlace = inScreenPixels(m_number->frameGeometry()).topLeft() - QPoint(365, 167);
    QVERIFY2(offPlace.manhattanLength() <= 1, qPrintable(QString::number(offPlace.y())));

    const qreal factor = co2::screenFactor();
    TFilePathForm folder(factor);
    activate(&folder);
    QCOMPARE(folder.frameGeometry().size(),
             QSize(co2::scaled(435, factor), co2::scaled(300, factor)));
    const QPoint offCentre =
        folder.frameGeometry().center() - folder.screen()->availableGeometry().center();
    QVERIFY2(offCentre.manhattanLength() <= 1, qPrintable(QString::number(offCentre.y())));
}

void TestSettingsDialogs::escapeClosesWithoutStoring_data()
{
    addBothDialogs();
}

void TestSettingsDialogs::escapeClosesWithoutStoring()
{
    QFETCH(bool, numberDialog);
    QDialog* form = numberDialog ? static_cast<QDialog*>(m_number.get()) : m_folder.get();
    activate(form);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

    QVERIFY(!form->isVisible());
    QCOMPARE(form->result(), int(QDialog::Rejected));
    QVERIFY(!QFile::exists(m_settings));
}

QTEST_MAIN(TestSettingsDialogs)
#include "tst_settingsdialogs.moc"
