// The atomic file replacement under the profile's save: which leftovers beside the file it
// removes (only its own temporaries of processes that are gone) and what it keeps of the old
// file (a symbolic link, the permissions).
#include "filesupport.h"
#include "passport/filereplace.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace co2::test;

namespace {

const QString name = u"паспорт.co2"_s;

// The id of a process that has run and ended.
qint64 endedProcessId()
{
    QProcess process;
    process.start(u"sh"_s, {u"-c"_s, u"exit 0"_s});
    if (!process.waitForStarted())
        return 0;
    const qint64 pid = process.processId();
    process.waitForFinished();
    return pid;
}

QString temporaryOf(const QString& file, const QString& host, qint64 pid)
{
    return file + u".saving-"_s + host + u'-' + QString::number(pid);
}

} // namespace

class TestFileReplace : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void leftovers_data();
    void leftovers();
    void linkStaysLink();
    void permissionsStay();
};

void TestFileReplace::leftovers_data()
{
    QTest::addColumn<QString>("leftover");
    QTest::addColumn<bool>("removed");

    const QString host = QSysInfo::machineHostName();
    const qint64 ended = endedProcessId();
    const qint64 self = QCoreApplication::applicationPid();
    QVERIFY(ended > 0);
    QTest::newRow("ours, writer gone") << temporaryOf(name, host, ended) << true;
    QTest::newRow("ours, this process's id") << temporaryOf(name, host, self) << true;
    QTest::newRow("ours, writer running") << temporaryOf(name, host, 1) << false;
    QTest::newRow("another host's") << temporaryOf(name, u"elsewhere"_s, ended) << false;
    QTest::newRow("another file's") << temporaryOf(u"другой.co2"_s, host, ended) << false;
    QTest::newRow("other letter case") << temporaryOf(u"ПАСПОРТ.co2"_s, host, ended) << false;
    QTest::newRow("no process id") << temporaryOf(name, host, ended) + u"x"_s << false;
    QTest::newRow("process id 0") << temporaryOf(name, host, 0) << false;
    QTest::newRow("user's backup") << name + u".backup"_s << false;
    QTest::newRow("Qt's temporary pattern") << name + u".AbCdEf"_s << false;
}

void TestFileReplace::leftovers()
{
    QFETCH(QString, leftover);
    QFETCH(bool, removed);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(name);
    QVERIFY(writeBytes(path, "old"));
    QVERIFY(writeBytes(dir.filePath(leftover), "left"));

    co2::replaceFile(path, "new");

    QCOMPARE(readBytes(path), QByteArray("new"));
    QCOMPARE(QFileInfo::exists(dir.filePath(leftover)), !removed);
    QStringList expected{name};
    if (!removed)
        expected.append(leftover);
    QStringList entries =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    entries.sort();
    expected.sort();
    QCOMPARE(entries, expected);
    if (!removed)
        QCOMPARE(readBytes(dir.filePath(leftover)), QByteArray("left"));
}

void TestFileReplace::linkStaysLink()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(u"real"_s));
    const QString target = dir.filePath(u"real/"_s + name);
    const QString link = dir.filePath(name);
    QVERIFY(writeBytes(target, "old"));
    QVERIFY(QFile::link(target, link));

    co2::replaceFile(link, "new");

    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(readBytes(target), QByteArray("new"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
    QCOMPARE(QDir(dir.filePath(u"real"_s)).entryList(QDir::Files | QDir::Hidden),
             QStringList{name});
}

void TestFileReplace::permissionsStay()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(name);
    QVERIFY(writeBytes(path, "old"));
    const QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    QVERIFY(QFile::setPermissions(path, permissions));

    co2::replaceFile(path, "new");

    QCOMPARE(readBytes(path), QByteArray("new"));
    QCOMPARE(QFileInfo(path).permissions() & ~(QFile::ReadUser | QFile::WriteUser), permissions);
}

QTEST_GUILESS_MAIN(TestFileReplace)
#include "tst_filereplace.moc"
