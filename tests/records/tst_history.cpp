// Versions and journals of passports: what a store, a delete, a restore and a print keep, the
// rights of the hidden folder, and changes refused because their records cannot be written.
// Several workstations at once are the counter test's business.
#include "filesupport.h"
#include "passport/history.h"
#include "passport/passport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using co2::PassportEvent;
using co2::PassportEventKind;
using co2::PassportHistory;
using co2::test::errorOf;
using co2::test::readBytes;
using co2::test::snapshot;
using co2::test::writeBytes;

namespace {

co2::Passport withTown(const QString& town)
{
    co2::Passport passport;
    passport.setText(u"TownEdit", town);
    return passport;
}

struct stat statusOf(const QString& path)
{
    struct stat status
    {
    };
    ::lstat(QFile::encodeName(path).constData(), &status);
    return status;
}

QList<PassportEventKind> kindsOf(const QList<PassportEvent>& events)
{
    QList<PassportEventKind> kinds;
    for (const PassportEvent& event : events)
        kinds.append(event.kind);
    return kinds;
}

} // namespace

class TestHistory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void everyVersionKept();
    void deletedAndRestored();
    void printsRecorded();
    void foldersSharedWhateverUmask();
    void refusedRecordsLeavePassport_data();
    void refusedRecordsLeavePassport();

private:
    QString inFolder(const QString& name) const { return m_dir->filePath(name); }

    std::optional<QTemporaryDir> m_dir;
    QString m_path;
};

void TestHistory::init()
{
    m_dir.emplace();
    QVERIFY(m_dir->isValid());
    m_path = inFolder(u"p.co2"_s);
}

void TestHistory::cleanup()
{
    m_dir.reset();
}

// A file as labs keep it (LF lines, a comment) is kept byte for byte before the first store
// replaces it; each later store keeps what the one before wrote. Only passports are *.co2 files
// of the folder, and version names sort as the events came.
void TestHistory::everyVersionKept()
{
    const QByteArray existing = "; kept by hand\n[Header]\nTown=Old\n";
    QVERIFY(writeBytes(m_path, existing));
    QVERIFY(QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    PassportHistory history(m_path);

    history.store(withTown(u"Первый"_s));
    const QByteArray first = readBytes(m_path);
    history.store(withTown(u"Второй"_s));

    const QList<PassportEvent> events = history.events();
    QCOMPARE(kindsOf(events), (QList{PassportEventKind::Saved, PassportEventKind::Saved}));
    QCOMPARE(history.versionBytes(events[0].version), existing);
    QCOMPARE(history.versionBytes(events[1].version), first);
    QCOMPARE(events[0].versionSha256, co2::sha256Of(existing));
    QCOMPARE(events[0].sha256, co2::sha256Of(first));
    QCOMPARE(events[1].sha256, co2::sha256Of(readBytes(m_path)));
    QVERIFY(events[0].version < events[1].version);
    QVERIFY(QDateTime::fromString(events[1].time, Qt::ISODateWithMs).timeSpec() == Qt::UTC);
    QVERIFY(!events[1].user.isEmpty() && !events[1].host.isEmpty());
    QCOMPARE(statusOf(history.versionPath(events[0].version)).st_mode & 0777, mode_t(0640));
    QCOMPARE(co2::Passport::readFile(m_path).text(u"TownEdit"), u"Второй"_s);
    QCOMPARE(QDir(m_dir->path()).entryList({u"*.co2"_s}, QDir::Files | QDir::Hidden),
             QStringList{u"p.co2"_s});
}

// A delete keeps the last bytes and lists the passport as deleted; restoring a version brings
// its texts back as a store, which keeps the bytes it replaces in turn.
void TestHistory::deletedAndRestored()
{
    PassportHistory history(m_path);
    history.store(withTown(u"A"_s));
    history.store(withTown(u"B"_s));
    const QByteArray last = readBytes(m_path);

    QVERIFY(history.remove());

    QVERIFY(!QFileInfo::exists(m_path));
    QCOMPARE(co2::deletedPassports(m_dir->path()), QStringList{m_path});
    const QString firstVersion = history.events()[1].version;
    QCOMPARE(history.versionBytes(history.events()[2].version), last);

    history.restore(firstVersion);
    history.store(withTown(u"C"_s));
    history.restore(firstVersion);

    const QList<PassportEvent> events = history.events();
    QCOMPARE(kindsOf(events), (QList{PassportEventKind::Saved, PassportEventKind::Saved,
                                     PassportEventKind::Deleted, PassportEventKind::Restored,
                                     PassportEventKind::Saved, PassportEventKind::Restored}));
    QCOMPARE(co2::Passport::readFile(m_path).text(u"TownEdit"), u"A"_s);
    QCOMPARE(events[3].note, firstVersion);
    QVERIFY(events[3].version.isEmpty());
    QCOMPARE(co2::Passport::readFile(history.versionPath(events[5].version)).text(u"TownEdit"),
             u"C"_s);
    QVERIFY(co2::deletedPassports(m_dir->path()).isEmpty());
    QCOMPARE(errorOf([&] { history.restore(u"../p"_s); }), u"No version ../p of "_s + m_path);
}

// The hash of a print is that of the bytes its texts would store; texts that differ from the
// file are marked unsaved. A print keeps no version.
void TestHistory::printsRecorded()
{
    PassportHistory history(m_path);
    history.store(withTown(u"A"_s));

    history.recordPrinted(withTown(u"A"_s), 3);
    history.recordPrinted(withTown(u"edited"_s), 1);

    const QList<PassportEvent> events = history.events();
    QCOMPARE(events.size(), 3);
    QCOMPARE(events[1].kind, PassportEventKind::Printed);
    QCOMPARE(events[1].copies, 3);
    QCOMPARE(events[1].sha256, co2::sha256Of(readBytes(m_path)));
    QCOMPARE(events[1].note, QString());
    QCOMPARE(events[2].note, u"unsaved"_s);
    QVERIFY(events[2].sha256 != events[1].sha256);
    QVERIFY(events[2].version.isEmpty());
}

// Every user who may write the passports may write the records: the passport folder's group,
// group-writable, set-group-ID, never sticky, even under an owner-only umask.
void TestHistory::foldersSharedWhateverUmask()
{
    const gid_t group = co2::test::isRoot() ? 65534 : ::getegid();
    QCOMPARE(::chown(QFile::encodeName(m_dir->path()).constData(), static_cast<uid_t>(-1), group),
             0);
    const mode_t umask = ::umask(077);
    PassportHistory history(m_path);
    history.store(withTown(u"A"_s));
    ::umask(umask);

    for (const QString& folder : {co2::recordsFolderOf(m_dir->path()), history.folder()}) {
        const struct stat status = statusOf(folder);
        QVERIFY(S_ISDIR(status.st_mode));
        QCOMPARE(status.st_gid, group);
        QCOMPARE(status.st_mode & (S_ISGID | S_ISVTX | S_IRWXG), mode_t(S_ISGID | S_IRWXG));
    }
    QCOMPARE(statusOf(history.journalPath()).st_mode & S_IRWXG, mode_t(S_IRGRP | S_IWGRP));
}

void TestHistory::refusedRecordsLeavePassport_data()
{
    QTest::addColumn<QString>("planted");
    QTest::addColumn<bool>("link");

    QTest::newRow("records folder is a file") << u".co2history"_s << false;
    QTest::newRow("passport's folder is a link") << u".co2history/p.co2"_s << true;
    QTest::newRow("journal is a link") << u".co2history/p.co2/journal.tsv"_s << true;
}

// Nothing under the records follows a link, and a change whose records cannot be written is
// refused before the passport changes: store and delete alike.
void TestHistory::refusedRecordsLeavePassport()
{
    QFETCH(QString, planted);
    QFETCH(bool, link);
    PassportHistory history(m_path);
    history.store(withTown(u"A"_s));
    const QString elsewhere = inFolder(u"elsewhere"_s);
    QVERIFY(QDir().mkpath(elsewhere));
    QVERIFY(writeBytes(elsewhere + u"/journal.tsv"_s, "not ours"));
    const QString entry = inFolder(planted);
    QVERIFY(QFileInfo(entry).isDir() ? QDir(entry).removeRecursively() : QFile::remove(entry));
    QVERIFY(link ? QFile::link(
                       planted.endsWith(u".tsv") ? elsewhere + u"/journal.tsv"_s : elsewhere, entry)
                 : writeBytes(entry, "a file"));
    const auto before = snapshot(m_dir->path());

    QCOMPARE(errorOf([&] { history.store(withTown(u"B"_s)); }), u"Unable to write to "_s + m_path);
    QCOMPARE(errorOf([&] { QVERIFY(!history.remove()); }), u"Unable to write to "_s + m_path);

    QCOMPARE(snapshot(m_dir->path()), before);
}

QTEST_MAIN(TestHistory)
#include "tst_history.moc"
