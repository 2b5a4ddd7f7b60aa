// Passport numbers taken by several workstations at once, played by processes: none given twice,
// none lost; a lock holder that dies does not stop the others; the settings file loses no change.
// New's questions are the file commands test's business.
#include "filesupport.h"
#include "passport/numbercounter.h"
#include "passport/profile.h"
#include "passport/recordlock.h"
#include "passport/settingsfile.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <memory>
#include <sys/time.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

constexpr int processCount = 8;
constexpr int numbersEach = 200;

// Starts every process before waiting for any, so that they all take numbers at once.
QStringList outputsOf(const QString& program, const QList<QStringList>& argumentLists)
{
    std::vector<std::unique_ptr<QProcess>> processes;
    for (const QStringList& arguments : argumentLists) {
        processes.push_back(std::make_unique<QProcess>());
        processes.back()->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        processes.back()->start(program, arguments);
    }
    QStringList lines;
    for (const auto& process : processes) {
        if (!process->waitForFinished(240'000) || process->exitCode() != 0)
            return {};
        lines +=
            QString::fromUtf8(process->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }
    return lines;
}

// 1 to 1600 as `text` writes them.
QSet<QString> expectedNumbers(QString (*text)(std::int16_t))
{
    QSet<QString> numbers;
    for (int n = 1; n <= processCount * numbersEach; ++n)
        numbers.insert(text(static_cast<std::int16_t>(n)));
    return numbers;
}

QString plainNumber(std::int16_t number)
{
    return QString::number(number);
}

} // namespace

class TestNumberCounter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void takeAfterSeesOtherTakers();
    void processesTakeDistinctNumbers();
    void commandsTakeDistinctNumbers();
    void killedHolderDoesNotBlock();
    void abandonedLockOfAnotherHostTakenOver();
    void concurrentSettingsChangesKept();

private:
    std::optional<QTemporaryDir> m_dir;
};

void TestNumberCounter::init()
{
    m_dir.emplace();
    QVERIFY(m_dir->isValid());
}

void TestNumberCounter::takeAfterSeesOtherTakers()
{
    const co2::NumberCounter counter(m_dir->path());
    QCOMPARE(counter.last(41), std::int16_t(41));
    QCOMPARE(counter.takeAfter(41, 41), std::optional<std::int16_t>(42));
    QCOMPARE(counter.takeAfter(41, 41), std::nullopt);
    counter.set(99);
    QCOMPARE(counter.takeNext(0), std::int16_t(100));
    QCOMPARE(co2::numberText(counter.last(0)), u"№ 0100"_s);
}

void TestNumberCounter::processesTakeDistinctNumbers()
{
    const QList<QStringList> arguments(processCount,
                                       {u"take"_s, m_dir->path(), QString::number(numbersEach)});
    const QStringList numbers = outputsOf(QStringLiteral(RECORDSWORKER), arguments);

    QCOMPARE(numbers.size(), processCount * numbersEach);
    QCOMPARE(QSet<QString>(numbers.begin(), numbers.end()), expectedNumbers(plainNumber));
}

void TestNumberCounter::commandsTakeDistinctNumbers()
{
    const QString loop =
        uR"(for i in $(seq %1); do "$0" number "$1" || exit 1; done)"_s.arg(numbersEach);
    const QList<QStringList> arguments(processCount,
                                       {u"-c"_s, loop, QStringLiteral(CO2PASSPORT), m_dir->path()});
    const QStringList numbers = outputsOf(u"sh"_s, arguments);

    QCOMPARE(numbers.size(), processCount * numbersEach);
    QCOMPARE(QSet<QString>(numbers.begin(), numbers.end()), expectedNumbers(co2::numberText));
}

// The holder's lock file names a process of this host that has ended: taken over at once.
void TestNumberCounter::killedHolderDoesNotBlock()
{
    QProcess holder;
    holder.start(QStringLiteral(RECORDSWORKER), {u"hold"_s, m_dir->path()});
    QVERIFY(holder.waitForReadyRead(10'000));
    QCOMPARE(holder.readLine().trimmed(), QByteArray("locked"));
    holder.kill();
    QVERIFY(holder.waitForFinished(10'000));
    QVERIFY(QFileInfo::exists(co2::NumberCounter(m_dir->path()).path() + u".lock"_s));

    QElapsedTimer taking;
    taking.start();
    QCOMPARE(co2::NumberCounter(m_dir->path()).takeNext(0), std::int16_t(1));
    QVERIFY(std::chrono::milliseconds(taking.elapsed()) < co2::RecordLock::staleLockTime);
}

// A workstation that died while holding the lock leaves a lock file no one here can ask about;
// once it is older than the stale time the next taker goes on.
void TestNumberCounter::abandonedLockOfAnotherHostTakenOver()
{
    const co2::NumberCounter counter(m_dir->path());
    counter.set(6);
    const QString lock = counter.path() + u".lock"_s;
    QVERIFY(co2::test::writeBytes(lock, "4242\nco2passport\nanother-workstation\n\n\n"));
    const auto stale =
        std::chrono::duration_cast<std::chrono::seconds>(co2::RecordLock::staleLockTime) + 2s;
    QFile file(lock);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-stale.count()),
                             QFileDevice::FileModificationTime));
    file.close();

    QCOMPARE(counter.takeNext(0), std::int16_t(7));
}

// One process changes the folder, another the counter, both under the settings lock: the last
// value of each is there at the end, and the rest of the file is kept.
void TestNumberCounter::concurrentSettingsChangesKept()
{
    const QString ini = m_dir->filePath(u"co2passport.ini"_s);
    QVERIFY(co2::test::writeBytes(ini, "[Header]\r\nTown=\xC3\xEE\xF0\xEE\xE4\r\n"));
    const QStringList done =
        outputsOf(QStringLiteral(RECORDSWORKER), {{u"settings"_s, ini, u"FilePath"_s, u"300"_s},
                                                  {u"settings"_s, ini, u"Number"_s, u"300"_s}});
    QVERIFY(done.isEmpty());

    const co2::ProfileFile settings = co2::ProfileFile::read(ini);
    QCOMPARE(settings.readText(u"Setting"_s, u"FilePath"_s, {}), u"/folder/300"_s);
    QCOMPARE(settings.readInteger(u"Setting"_s, u"Number"_s, 0), 300);
    QCOMPARE(settings.readText(u"Header"_s, u"Town"_s, {}), u"Город"_s);
}

QTEST_MAIN(TestNumberCounter)
#include "tst_numbercounter.moc"
