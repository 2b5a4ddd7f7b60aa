// The program settings file: where it lies, section Setting (folder and counter) and the
// template beside it, always through a temporary file.
#include "filesupport.h"
#include "passport/passport.h"
#include "passport/settingsfile.h"
#include "toolkit/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

using namespace Qt::StringLiterals;
using co2::test::errorOf;
using co2::test::readBytes;
using co2::test::writeBytes;

namespace {

// The tests below rest on this content: a Setting section with Number=25 ended by CRLF, and the
// folder C:\CO2\ПАСПОРТА\. Changing the data file means changing the expected values in
// counter_data(), folder_data(), storeCounterInPlace() and templateLeavesSettingAlone().
QByteArray fixtureBytes()
{
    return readBytes(QStringLiteral(CO2_TEST_DATA "/settings.ini"));
}

} // namespace

// The settings path is state of the whole process, so init() points it into a new folder before
// each test and cleanup() withdraws it. Tests that call setProgramSettingsPath() themselves need
// no undoing of their own.
class TestSettingsFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void counter_data();
    void counter();
    void storeCounterInPlace();
    void storeIntoMissingFileAndFolder();
    void settingsAreReadAnew();
    void folder_data();
    void folder();
    void longFolderIsKeptWhole();
    void refusedWrite();
    void templateLeavesSettingAlone();
    void location_data();
    void location();
    void defaultFolder();
    void joinPath_data();
    void joinPath();

private:
    QString m_path;
    // Optional, because a QTemporaryDir cannot be assigned anew: emplace() makes the next folder
    // and reset() deletes the old one with its content.
    std::optional<QTemporaryDir> m_dir;
};

void TestSettingsFile::initTestCase()
{
    // Test mode moves AppConfigLocation away from the user's real configuration, which location()
    // relies on. It leaves DocumentsLocation as it is, which is why defaultFolder() changes HOME
    // instead.
    QStandardPaths::setTestModeEnabled(true);
}

// Qt Test runs this before every data row too. The path is named but no file is made, so a row
// that writes nothing meets a missing file.
void TestSettingsFile::init()
{
    m_dir.emplace();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(u"co2passport.ini"_s);
    co2::setProgramSettingsPath(m_path);
}

void TestSettingsFile::cleanup()
{
    // Done before the folder is deleted, so that the process is not left with a path into a folder
    // that is gone.
    co2::setProgramSettingsPath(QString());
    m_dir.reset();
}

void TestSettingsFile::counter_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("outOfRange");

    // Empty bytes mean that counter() writes no file at all, not an empty one.
    QTest::newRow("no file") << QByteArray() << 0 << false;
    QTest::newRow("fixture") << fixtureBytes() << 25 << false;
    // The key counts only within section Setting: the same Number under Header leaves the counter
    // at 0.
    QTest::newRow("only the template's number")
        << QByteArray("[Header]\r\nNumber=7\r\n") << 0 << false;
    QTest::newRow("other letter case") << QByteArray("[SETTING]\r\nnumber=5\r\n") << 5 << false;
    // Byte B9 is the sign № in Windows-1251, so the value does not parse as a number. That gives 0
    // without an error, unlike a number that parses but does not fit.
    QTest::newRow("no number") << QByteArray("[Setting]\r\nNumber=\xB9 0007\r\n") << 0 << false;
    // A dollar sign marks hexadecimal, as 0x does further down: 7FFF is 32767, the largest value
    // the 16-bit counter holds.
    QTest::newRow("hexadecimal") << QByteArray("[Setting]\r\nNumber=$7FFF\r\n") << 32767 << false;
    QTest::newRow("smallest") << QByteArray("[Setting]\r\nNumber=-32768\r\n") << -32768 << false;
    // One above the largest value: it must raise the range error, not wrap round to -32768.
    QTest::newRow("over 16 bits") << QByteArray("[Setting]\r\nNumber=32768\r\n") << 0 << true;
    QTest::newRow("under 16 bits") << QByteArray("[Setting]\r\nNumber=-32769\r\n") << 0 << true;
    // 0x8000 is 32768. Hexadecimal is held to the same signed range and not taken as the bit
    // pattern of -32768.
    QTest::newRow("hex over 16 bits") << QByteArray("[Setting]\r\nNumber=0x8000\r\n") << 0 << true;
}

void TestSettingsFile::counter()
{
    QFETCH(QByteArray, file);
    QFETCH(int, expected);
    QFETCH(bool, outOfRange);
    if (!file.isEmpty())
        QVERIFY(writeBytes(m_path, file));

    // When passportCounter() throws, the assignment never happens and this 0 remains, which is
    // what the rows with outOfRange expect.
    std::int16_t counter = 0;
    const QString error = errorOf([&] { counter = co2::passportCounter(); });

    QCOMPARE(error, outOfRange ? co2::rangeCheckError().message() : QString());
    QCOMPARE(int(counter), expected);
}

void TestSettingsFile::storeCounterInPlace()
{
    const QByteArray old = fixtureBytes();
    QVERIFY(writeBytes(m_path, old));

    co2::storePassportCounter(26);

    QByteArray expected = old;
    // Comparing all bytes shows that storing changes this one entry and keeps the other lines,
    // their order and their line ends. If the fixture had no such line, expected would stay equal
    // to old and the comparison would fail.
    expected.replace("Number=25\r\n", "Number=26\r\n");
    QCOMPARE(readBytes(m_path), expected);
    QCOMPARE(co2::passportCounter(), std::int16_t(26));
}

void TestSettingsFile::storeIntoMissingFileAndFolder()
{
    // With no file there yet, storing creates it with just the section and the key, lines ended by
    // CRLF.
    co2::storePassportCounter(-5);
    QCOMPARE(readBytes(m_path), QByteArray("[Setting]\r\nNumber=-5\r\n"));

    // A fresh per-user configuration folder does not exist yet.
    const QString nested = m_dir->filePath(u"config/co2"_s) + u"/co2passport.ini"_s;
    co2::setProgramSettingsPath(nested);
    co2::storePassportFolder(u"D:\\Паспорта"_s);
    // The text is stored in Windows-1251, one byte a letter: П is CF, а is E0. Reaching this line
    // also shows that both missing folders, config and co2 within it, were made.
    QCOMPARE(readBytes(nested),
             QByteArray("[Setting]\r\nFilePath=D:\\\xCF\xE0\xF1\xEF\xEE\xF0\xF2\xE0\r\n"));
}

void TestSettingsFile::settingsAreReadAnew()
{
    co2::storePassportCounter(3);
    QCOMPARE(co2::passportCounter(), std::int16_t(3));
    // Written past the program's own functions: a counter remembered from the store above would
    // still give 3 here, not 9.
    QVERIFY(writeBytes(m_path, "[Setting]\r\nNumber=9\r\nFilePath=C:\\X\\\r\n"));
    QCOMPARE(co2::passportCounter(), std::int16_t(9));
    QCOMPARE(co2::passportFolder(), u"C:\\X\\"_s);
}

void TestSettingsFile::folder_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("expected");

    QTest::newRow("no file") << QByteArray() << co2::defaultPassportFolder();
    QTest::newRow("no key") << QByteArray("[Setting]\r\nNumber=1\r\n")
                            << co2::defaultPassportFolder();
    QTest::newRow("fixture") << fixtureBytes() << u"C:\\CO2\\ПАСПОРТА\\"_s;
    // A key that is present but empty is an answer of its own and gives an empty folder. The
    // default applies only when the key or the file is missing.
    QTest::newRow("present empty") << QByteArray("[Setting]\r\nFilePath=\r\n") << QString();
}

void TestSettingsFile::folder()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, expected);
    if (!file.isEmpty())
        QVERIFY(writeBytes(m_path, file));

    QCOMPARE(co2::passportFolder(), expected);
}

void TestSettingsFile::longFolderIsKeptWhole()
{
    // 302 characters in all, 300 letters between two slashes. They must come back uncut, and since
    // the folder ends in a slash, joinPath() adds just the 5 characters of a.co2, giving 307.
    const QString folder = u"/"_s + QString(300, u'п') + u"/"_s;
    co2::storePassportFolder(folder);
    QCOMPARE(co2::passportFolder(), folder);
    QCOMPARE(co2::joinPath(folder, u"a.co2"_s).size(), folder.size() + 5);
}

void TestSettingsFile::refusedWrite()
{
    // A plain file lies where the path needs a folder, so neither the folder nor the settings file
    // can be made. This fails for root as well, which a read-only folder would not.
    QVERIFY(writeBytes(m_dir->filePath(u"file.txt"_s), "x"));
    const QString underFile = m_dir->filePath(u"file.txt/co2passport.ini"_s);
    co2::setProgramSettingsPath(underFile);

    QCOMPARE(errorOf([] { co2::storePassportCounter(1); }),
             co2::unableToWriteError(underFile).message());
    QCOMPARE(readBytes(m_dir->filePath(u"file.txt"_s)), QByteArray("x"));
}

void TestSettingsFile::templateLeavesSettingAlone()
{
    const QByteArray old = fixtureBytes();
    QVERIFY(writeBytes(m_path, old));

    co2::Passport passport;
    // Each field gets its own control's name as text, so a value stored under the wrong key would
    // show on reading back.
    for (const co2::PassportKey& field : co2::passportKeys)
        passport.setText(field.control, field.control);
    co2::storeTemplate(passport);

    const QByteArray stored = readBytes(m_path);
    // The new file must open with everything the fixture holds from [Setting] to its end, byte for
    // byte. The template's sections therefore come after it, and nothing stands before it.
    QVERIFY(stored.startsWith(old.mid(old.indexOf("[Setting]"))));
    QCOMPARE(co2::passportCounter(), std::int16_t(25));
    QCOMPARE(co2::Passport::readFile(co2::programSettingsPath()).text(u"OwnerFirmEdit"_s),
             u"OwnerFirmEdit"_s);
}

void TestSettingsFile::location_data()
{
    QTest::addColumn<bool>("fileBeside");
    QTest::addColumn<bool>("writableFolder");
    QTest::addColumn<bool>("portable");

    // The folder is read-only in this row, so the file's presence alone makes the copy portable.
    QTest::newRow("file beside the executable") << true << false << true;
    QTest::newRow("none, writable folder") << false << true << false;
    QTest::newRow("none, read-only folder") << false << false << false;
}

// Portable only when the settings file already lies beside the executable; a writable folder
// (a home install, a build tree) is no portable copy.
void TestSettingsFile::location()
{
    QFETCH(bool, fileBeside);
    QFETCH(bool, writableFolder);
    QFETCH(bool, portable);
    const QString bin = m_dir->filePath(u"bin"_s);
    QVERIFY(QDir().mkpath(bin));
    const QString beside = QDir::toNativeSeparators(bin + u"/co2passport.ini"_s);
    if (fileBeside)
        QVERIFY(writeBytes(beside, "[Setting]\r\n"));
    // Comes after the file is written, as a folder without write permission takes no new entries.
    if (!writableFolder)
        QVERIFY(QFile::setPermissions(bin, QFile::ReadOwner | QFile::ExeOwner));

    const QString path = co2::programSettingsPathFor(bin + u"/co2passport"_s);
    // Given back before the comparison, because a failing QCOMPARE leaves the function at once and
    // the temporary folder could then not be emptied.
    QFile::setPermissions(bin, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    const QString perUser = QDir::toNativeSeparators(
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
        u"/co2passport.ini"_s);
    QCOMPARE(path, portable ? beside : perUser);
}

// The passports' default folder lies in the documents folder and is made when first opened on.
void TestSettingsFile::defaultFolder()
{
    // HOME leads to the documents folder, so changing it keeps the test out of the user's real
    // documents. Results are only collected until HOME is restored; the checks follow, since a
    // failing one returns early and would leave HOME changed for later tests.
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", m_dir->path().toLocal8Bit());
    const QString expected = QDir::toNativeSeparators(
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + u"/Паспорта СО-2/"_s);
    const QString folder = co2::defaultPassportFolder();
    // Taken between the two calls: defaultPassportFolder() only names the folder,
    // passportFolderToOpen() makes it.
    const bool existedBefore = QFileInfo::exists(folder);
    const QString opened = co2::passportFolderToOpen();
    // A folder that was stored is handed back as it is and not created, even if it does not exist;
    // only the default one is made.
    co2::storePassportFolder(m_dir->filePath(u"elsewhere"_s));
    const QString stored = co2::passportFolderToOpen();
    qputenv("HOME", home);

    QVERIFY(folder.startsWith(m_dir->path()));
    QCOMPARE(folder, expected);
    QVERIFY(!existedBefore);
    QCOMPARE(opened, folder);
    QVERIFY(QFileInfo(folder).isDir());
    QCOMPARE(stored, m_dir->filePath(u"elsewhere"_s));
    QVERIFY(!QFileInfo::exists(stored));
}

void TestSettingsFile::joinPath_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("expected");

    const QChar separator = QDir::separator();
    QTest::newRow("plain folder") << u"/data/co2"_s << u"/data/co2"_s + separator + u"a.co2"_s;
    QTest::newRow("ends in a slash") << u"/data/co2/"_s << u"/data/co2/a.co2"_s;
    QTest::newRow("ends in the separator")
        << u"C:"_s + separator << u"C:"_s + separator + u"a.co2"_s;
    // No separator is put before the name here: /a.co2 would lie in the root folder.
    QTest::newRow("empty folder") << QString() << u"a.co2"_s;
}

void TestSettingsFile::joinPath()
{
    QFETCH(QString, folder);
    QFETCH(QString, expected);

    QCOMPARE(co2::joinPath(folder, u"a.co2"_s), expected);
}

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
