// The records commands without a window: set, history, restore, verify, and the print that
// joins the journal. Taking numbers from several processes is the counter test's business.
#include "app/printcommands.h"
#include "app/recordcommands.h"
#include "filesupport.h"
#include "passport/history.h"
#include "passport/passport.h"
#include "passport/settingsfile.h"
#include "print/formdesign.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

using namespace Qt::StringLiterals;
using co2::test::readBytes;
using co2::test::snapshot;
using co2::test::writeBytes;

class TestRecordCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup() { co2::setProgramSettingsPath(QString()); }

    void numberOfTheSettingsFolder();
    void setKeepsVersion();
    void setRefused_data();
    void setRefused();
    void historyThenRestore();
    void verify_data();
    void verify();
    void printJoinsJournal();

private:
    QString inFolder(const QString& name) const { return m_dir->filePath(name); }
    // A passport file as labs keep them, numbered.
    QString passport(const QString& name, const QString& number);

    std::optional<QTemporaryDir> m_dir;
    QString m_out;
    QString m_err;
    QTextStream m_outStream{&m_out};
    QTextStream m_errStream{&m_err};
};

void TestRecordCommands::init()
{
    m_dir.emplace();
    QVERIFY(m_dir->isValid());
    m_out.clear();
    m_err.clear();
}

QString TestRecordCommands::passport(const QString& name, const QString& number)
{
    QString path = inFolder(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    co2::Passport passport;
    passport.setText(u"NumberProtocolEdit", number);
    passport.storeFile(path);
    return path;
}

// The settings' own folder, however it is written, counts on from Setting/Number and keeps it
// equal, as New does; another folder has a counter of its own.
void TestRecordCommands::numberOfTheSettingsFolder()
{
    const QString ini = inFolder(u"co2passport.ini"_s);
    QVERIFY(
        writeBytes(ini, "[Setting]\r\nFilePath=" + m_dir->path().toUtf8() + "\r\nNumber=25\r\n"));
    co2::setProgramSettingsPath(ini);
    const QString other = inFolder(u"other"_s);
    QVERIFY(QDir().mkpath(other));

    QCOMPARE(co2::runNumberCommand(m_dir->path() + u"/"_s, m_outStream, m_errStream), 0);
    QCOMPARE(co2::runNumberCommand(QString(), m_outStream, m_errStream), 0);
    QCOMPARE(co2::runNumberCommand(other, m_outStream, m_errStream), 0);

    QCOMPARE(m_out, u"№ 0026\n№ 0027\n№ 0001\n"_s);
    QCOMPARE(int(co2::passportCounter()), 27);
}

// Keys in any letter case; a masked field fitted into its mask as a load fits it; the rest of
// the passport as a fresh window shows it.
void TestRecordCommands::setKeepsVersion()
{
    const QString path = passport(u"a.co2"_s, u"№ 0001"_s);
    const QByteArray before = readBytes(path);

    QCOMPARE(co2::runSetCommand(path, {u"town=Москва"_s, u"RZ=12345"_s}, m_errStream), 0);

    const co2::Passport stored = co2::Passport::readFile(path);
    QCOMPARE(stored.text(u"TownEdit"), u"Москва"_s);
    QCOMPARE(stored.text(u"RzMaskEdit"),
             co2::FormDesign::passportForm().fitted(u"RzMaskEdit", u"12345"_s).trimmed());
    QVERIFY(stored.text(u"RzMaskEdit") != u"12345"_s);
    QCOMPARE(stored.text(u"NumberProtocolEdit"), u"№ 0001"_s);
    const co2::PassportHistory history(path);
    QCOMPARE(history.events().size(), 1);
    QCOMPARE(history.versionBytes(history.events()[0].version), before);
}

void TestRecordCommands::setRefused_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("assignments");
    QTest::addColumn<QString>("message");

    QTest::newRow("unknown key") << u"a.co2"_s << QStringList{u"Town=x"_s, u"Colour=red"_s}
                                 << u"unknown key 'Colour'.\n"_s;
    QTest::newRow("outside the code page")
        << u"a.co2"_s << QStringList{u"Town=東京"_s}
        << u"'Town=東京' is no text a passport file can hold.\n"_s;
    QTest::newRow("no text") << u"a.co2"_s << QStringList{u"Town"_s}
                             << u"'Town' is no text a passport file can hold.\n"_s;
    QTest::newRow("missing file") << u"b.co2"_s << QStringList{u"Town=x"_s} << QString();
}

// An error changes nothing: no passport written, no records made.
void TestRecordCommands::setRefused()
{
    QFETCH(QString, file);
    QFETCH(QStringList, assignments);
    QFETCH(QString, message);
    passport(u"a.co2"_s, u"№ 0001"_s);
    const auto before = snapshot(m_dir->path());

    QCOMPARE(co2::runSetCommand(inFolder(file), assignments, m_errStream), 1);

    QCOMPARE(snapshot(m_dir->path()), before);
    QCOMPARE(m_err,
             message.isEmpty() ? u"Файл "_s + inFolder(file) + u" не существует.\n"_s : message);
}

// The history's first column names the version a restore takes back.
void TestRecordCommands::historyThenRestore()
{
    const QString path = passport(u"a.co2"_s, u"№ 0001"_s);
    const QByteArray first = readBytes(path);
    QCOMPARE(co2::runSetCommand(path, {u"Town=Тверь"_s}, m_errStream), 0);

    QCOMPARE(co2::runHistoryCommand(path, m_outStream, m_errStream), 0);
    const QStringList lines = m_out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], co2::journalTitle());
    const QStringList row = lines[1].split(u'\t');
    QCOMPARE(row[2], u"saved"_s);

    QCOMPARE(co2::runRestoreCommand(path, row[0], m_errStream), 0);
    QCOMPARE(co2::Passport::readFile(path),
             co2::Passport::fromProfile(co2::ProfileFile::fromBytes(first)));
    QCOMPARE(co2::runRestoreCommand(path, u"20000101T000000.000Z-00000000"_s, m_errStream), 1);
    QCOMPARE(co2::runHistoryCommand(inFolder(u"none.co2"_s), m_outStream, m_errStream), 1);
}

void TestRecordCommands::verify_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("recursive");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("finding");

    QTest::newRow("clean") << QString() << false << 0 << QString();
    QTest::newRow("changed outside")
        << u"outside"_s << false << 1 << u"changed outside the program\t%1/a.co2"_s;
    QTest::newRow("tampered version")
        << u"version"_s << false << 1 << u"version differs from its journal\t%1/a.co2\t"_s;
    QTest::newRow("removed outside")
        << u"removed"_s << false << 1 << u"changed outside the program\t%1/a.co2"_s;
    QTest::newRow("duplicate only in a subfolder") << u"duplicate"_s << false << 0 << QString();
    QTest::newRow("duplicate across subfolders")
        << u"duplicate"_s << true << 1
        << u"number used more than once\t№ 0001\t%1/a.co2\t%1/sub/c.co2"_s;
}

// A folder as a lab has it: passports saved through the program, one deleted through it, one
// made before the records. Only faults make the exit status 1; the passport without history is
// listed either way.
void TestRecordCommands::verify()
{
    QFETCH(QString, change);
    QFETCH(bool, recursive);
    QFETCH(int, exitCode);
    QFETCH(QString, finding);
    const QString a = passport(u"a.co2"_s, u"№ 0001"_s);
    co2::PassportHistory(a).store(co2::Passport::readFile(a));
    co2::PassportHistory(passport(u"gone.co2"_s, u"№ 0003"_s)).remove();
    const QString old = passport(u"old.co2"_s, u"№ 0002"_s);
    co2::PassportHistory(a).store(co2::Passport::readFile(a));
    if (change == u"outside")
        QVERIFY(writeBytes(a, readBytes(a) + "; edited\r\n"));
    else if (change == u"version")
        QVERIFY(writeBytes(
            co2::PassportHistory(a).versionPath(co2::PassportHistory(a).events()[0].version),
            "tampered"));
    else if (change == u"removed")
        QVERIFY(QFile::remove(a));
    else if (change == u"duplicate") {
        const QString c = passport(u"sub/c.co2"_s, u"№ 0001"_s);
        co2::PassportHistory(c).store(co2::Passport::readFile(c));
    }

    QCOMPARE(co2::runVerifyCommand(m_dir->path(), recursive, m_outStream, m_errStream), exitCode);

    QStringList expected{u"no history\t"_s + old};
    if (!finding.isEmpty())
        expected.append(finding.arg(m_dir->path()));
    QStringList lines = m_out.split(u'\n', Qt::SkipEmptyParts);
    if (change == u"version")
        lines.first().truncate(expected.last().size());
    lines.sort();
    expected.sort();
    QCOMPARE(lines, expected);
}

// The command line's PDF is a print of the file as it is: recorded with one copy, not unsaved
// when the file holds every field.
void TestRecordCommands::printJoinsJournal()
{
    const QString path = passport(u"a.co2"_s, u"№ 0001"_s);
    QCOMPARE(co2::runSetCommand(path, {u"Town=Тверь"_s}, m_errStream), 0);

    QCOMPARE(co2::runPdfCommand({path}, false, inFolder(u"a.pdf"_s), 72, co2::Command::Paper::A4),
             0);

    const QList<co2::PassportEvent> events = co2::PassportHistory(path).events();
    QCOMPARE(events.size(), 2);
    QCOMPARE(events[1].kind, co2::PassportEventKind::Printed);
    QCOMPARE(events[1].copies, 1);
    QCOMPARE(events[1].note, QString());
    QCOMPARE(events[1].sha256, co2::sha256Of(readBytes(path)));
}

QTEST_MAIN(TestRecordCommands)
#include "tst_recordcommands.moc"
