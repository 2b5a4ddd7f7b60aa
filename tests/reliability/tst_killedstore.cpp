// A writer killed at random moments while it stores passports into one file: the file is always
// one whole passport, a kill leaves at most the save's own temporary beside it, and the next
// store removes that.
#include "filesupport.h"
#include "passport/passport.h"
#include "twopassports.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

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
        u"-[0-9]+$"_s);

    QRandomGenerator random(20000506);
    bool everStored = false;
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
        if (!QFile::exists(path)) {
            QVERIFY2(!everStored, qPrintable(at + u": the stored file vanished"_s));
            continue;
        }
        everStored = true;
        const int which = bytes == passports[0] ? 0 : bytes == passports[1] ? 1 : -1;
        QVERIFY2(which >= 0, qPrintable(at + u": the file is no whole passport"_s));
        ++found[which];
        // A store removes the temporary of a killed one before it makes its own.
        QStringList left = entriesOf(dir.path());
        left.removeOne(name);
        QVERIFY2(left.size() <= 1, qPrintable(at + u": "_s + left.join(u", "_s)));
        for (const QString& entry : left) {
            QVERIFY2(temporary.match(entry).hasMatch(), qPrintable(at + u": "_s + entry));
            if (!strays.contains(entry))
                strays.append(entry);
        }
    }
    QVERIFY2(everStored, "no store completed in any run: the delays are too short");
    qInfo("%d kills: %d times the first passport, %d times the second, %lld stray temporaries",
          kills, found[0], found[1], static_cast<long long>(strays.size()));

    co2::test::passportTexts(0).storeFile(path);
    QCOMPARE(readBytes(path), passports[0]);
    QCOMPARE(entriesOf(dir.path()), QStringList{name});
}

QTEST_GUILESS_MAIN(TestKilledStore)
#include "tst_killedstore.moc"
