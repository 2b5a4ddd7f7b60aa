// A writer killed at random moments while it stores passports into one owner-only file: the file
// is always one whole passport, a kill leaves at most the save's own temporary in the saving
// folder beside it, which no one else could ever read, and the next store removes both.
#include "filesupport.h"
#include "passport/passport.h"
#include "twopassports.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <unistd.h>

using namespace Qt::StringLiterals;
using co2::test::readBytes;

namespace {

constexpr int kills = 300;
constexpr int maxDelayMs = 20;

QByteArray storedBytes(const QString& folder, int which)
{
    const QString path = folder + u"/expected"_s + QString::number(which) + u".co2"_s;
    co2::test::passportTexts(which).storeFile(path);
    return readBytes(path);
}

const QString savingFolder = u".co2passport-saving-"_s + QString::number(::geteuid());

QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

} // namespace

class TestKilledStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fileIsAlwaysOneWholePassport();
    void twinWritersNeverDamage();
};

void TestKilledStore::fileIsAlwaysOneWholePassport()
{
    QTemporaryDir expectedDir;
    QTemporaryDir dir;
    QVERIFY(expectedDir.isValid() && dir.isValid());
    const QByteArray passports[2] = {storedBytes(expectedDir.path(), 0),
                                     storedBytes(expectedDir.path(), 1)};
    QVERIFY(!passports[0].isEmpty() && passports[0] != passports[1]);
    const QString name = u"паспорт.co2"_s;
    const QString path = dir.filePath(name);
    const QRegularExpression temporary(
        u"^"_s + QRegularExpression::escape(name + u".saving-"_s + QSysInfo::machineHostName()) +
        u"-[0-9]+-[0-9a-f]{16}$"_s);
    const QFile::Permissions ownerOnly =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    QVERIFY(co2::test::writeBytes(path, passports[0]));
    QVERIFY(QFile::setPermissions(path, ownerOnly));

    QRandomGenerator random(20000506);
    int found[2] = {0, 0};
    QStringList strays;
    for (int kill = 0; kill < kills; ++kill) {
        const int delayMs = static_cast<int>(random.bounded(maxDelayMs + 1));
        QProcess writer;
        writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        writer.start(QStringLiteral(STORELOOP), {path});
        QVERIFY2(writer.waitForReadyRead(), qPrintable(writer.errorString()));
        QThread::msleep(static_cast<unsigned long>(delayMs));
        writer.kill();
        QVERIFY(writer.waitForFinished());
        QCOMPARE(writer.exitStatus(), QProcess::CrashExit);

        const QString at = u"kill %1 after %2 ms"_s.arg(kill).arg(delayMs);
        const QByteArray bytes = readBytes(path);
        QVERIFY2(QFile::exists(path), qPrintable(at + u": the stored file vanished"_s));
        const int which = bytes == passports[0] ? 0 : bytes == passports[1] ? 1 : -1;
        QVERIFY2(which >= 0, qPrintable(at + u": the file is no whole passport"_s));
        ++found[which];
        // A store removes the temporary of a killed one before it makes its own.
        QStringList beside = entriesOf(dir.path());
        beside.removeOne(savingFolder);
        QCOMPARE(beside, QStringList{name});
        const QStringList left = entriesOf(dir.filePath(savingFolder));
        QVERIFY2(left.size() <= 1, qPrintable(at + u": "_s + left.join(u", "_s)));
        for (const QString& entry : left) {
            QVERIFY2(temporary.match(entry).hasMatch(), qPrintable(at + u": "_s + entry));
            QCOMPARE(QFileInfo(dir.filePath(savingFolder + u'/' + entry)).permissions(), ownerOnly);
            if (!strays.contains(entry))
                strays.append(entry);
        }
    }
    // The file starts as the first passport; only stores that completed bring the second.
    QVERIFY2(found[1] > 0, "no store completed in any run: the delays are too short");
    qInfo("%d kills: %d times the first passport, %d times the second, %lld stray temporaries",
          kills, found[0], found[1], static_cast<long long>(strays.size()));

    co2::test::passportTexts(0).storeFile(path);
    QCOMPARE(readBytes(path), passports[0]);
    QCOMPARE(entriesOf(dir.path()), QStringList{name});
}

// Two writers with the same host name and process id, as in two containers on one host: each
// runs as process 1 of a process namespace of its own. Their temporaries never collide, so a
// reader only ever finds one whole passport.
void TestKilledStore::twinWritersNeverDamage()
{
    if (!co2::test::isRoot() ||
        QProcess::execute(u"unshare"_s, {u"--pid"_s, u"--fork"_s, u"true"_s}) != 0)
        QSKIP("needs root and unshare for a process namespace");
    QTemporaryDir expectedDir;
    QTemporaryDir dir;
    QVERIFY(expectedDir.isValid() && dir.isValid());
    const QByteArray passports[2] = {storedBytes(expectedDir.path(), 0),
                                     storedBytes(expectedDir.path(), 1)};
    const QString path = dir.filePath(u"паспорт.co2"_s);
    QVERIFY(co2::test::writeBytes(path, passports[0]));

    QProcess twins[2];
    for (QProcess& twin : twins) {
        twin.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        twin.start(u"unshare"_s,
                   {u"--pid"_s, u"--fork"_s, u"--kill-child"_s, QStringLiteral(STORELOOP), path});
        QVERIFY2(twin.waitForReadyRead(), qPrintable(twin.errorString()));
    }
    int found[2] = {0, 0};
    int damaged = 0;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 3000) {
        const QByteArray bytes = readBytes(path);
        const int which = bytes == passports[0] ? 0 : bytes == passports[1] ? 1 : -1;
        if (which < 0)
            ++damaged;
        else
            ++found[which];
    }
    // A writer whose temporary the other took or removed ends with a refused store.
    bool bothRan = true;
    for (QProcess& twin : twins) {
        bothRan = bothRan && !twin.waitForFinished(100);
        twin.kill();
        twin.waitForFinished();
    }
    qInfo("%d reads of the first passport, %d of the second, %d damaged", found[0], found[1],
          damaged);
    QCOMPARE(damaged, 0);
    QVERIFY(bothRan);
    QVERIFY(found[1] > 0);
}

QTEST_GUILESS_MAIN(TestKilledStore)
#include "tst_killedstore.moc"
