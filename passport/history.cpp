/*
 * Changes a passport file together with its journal and a folder of kept versions. A store,
 * restore or delete follows one order: make the records folder, take the lock, read the old bytes,
 * load the journal, keep the old bytes as a version, change the passport and last of all write the
 * journal with the new event. A failure before the change leaves the passport untouched. A print
 * takes the lock and adds an event but keeps no version, and reading events or versions takes no
 * lock.
 */
#include "passport/history.h"

#include "passport/filereplace.h"
#include "passport/recordlock.h"
#include "passport/saferead.h"
#include "passport/sharedfolder.h"
#include "toolkit/error.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSysInfo>
#include <array>
#include <pwd.h>
#include <unistd.h>

namespace co2 {

namespace {

const QString journalName = QStringLiteral("journal.tsv");
const QString versionExtension = QStringLiteral(".co2");
// A journal of thousands of events stays far below this.
constexpr qint64 journalCap = 16 * 1024 * 1024;

// Read in both directions, by eventName for writing and by eventKindNamed for parsing. The texts
// stand in journals on disk, so after a renaming parseLine would drop the lines that carry the old
// word.
constexpr std::array<std::pair<PassportEventKind, const char*>, 4> eventNames{{
    {PassportEventKind::Saved, "saved"},
    {PassportEventKind::Deleted, "deleted"},
    {PassportEventKind::Restored, "restored"},
    {PassportEventKind::Printed, "printed"},
}};

std::optional<PassportEventKind> eventKindNamed(QStringView name)
{
    for (const auto& [kind, text] : eventNames)
        if (name == QLatin1StringView(text))
            return kind;
    return std::nullopt;
}

QString loginName()
{
    if (const passwd* user = ::getpwuid(::geteuid()))
        return QString::fromLocal8Bit(user->pw_name);
    return QString::number(::geteuid());
}

// A field never breaks the journal's lines or columns.
QString field(const QString& text)
{
    QString result = text;
    for (QChar& c : result)
        if (c == u'\t' || c == u'\n' || c == u'\r')
            c = u' ';
    return result;
}

PassportEvent eventNow(PassportEventKind kind, const QByteArray& bytes)
{
    PassportEvent event;
    event.time = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
    event.kind = kind;
    event.user = loginName();
    event.host = QSysInfo::machineHostName();
    event.sha256 = sha256Of(bytes);
    return event;
}

// The UTC time to the millisecond first, so that names sort by time; the random part keeps two
// workstations of the same moment apart.
QString newVersionName()
{
    return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss.zzz'Z'")) +
           QStringLiteral("-%1").arg(QRandomGenerator::system()->generate(), 8, 16,
                                     QLatin1Char('0'));
}

// Checks a name before versionBytes makes a path of it, so that "../other" is turned down. The
// pattern mirrors the format of newVersionName and must change with it, or kept versions could no
// longer be read back.
bool isVersionName(const QString& name)
{
    static const QRegularExpression pattern(
        QStringLiteral("^[0-9]{8}T[0-9]{6}\\.[0-9]{3}Z-[0-9a-f]{8}$"));
    return pattern.match(name).hasMatch();
}

// Splitting keeps empty columns, so a first save, which has no version, still gives nine fields.
// The title row is dropped here too: it has nine fields, but its third, "event", names no kind. An
// empty copies column reads as 0.
std::optional<PassportEvent> parseLine(QStringView line)
{
    const QList<QStringView> fields = line.split(u'\t');
    if (fields.size() != 9)
        return std::nullopt;
    const std::optional<PassportEventKind> kind = eventKindNamed(fields[2]);
    if (!kind)
        return std::nullopt;
    return PassportEvent{fields[0].toString(), fields[1].toString(), *kind,
                         fields[3].toInt(),    fields[4].toString(), fields[5].toString(),
                         fields[6].toString(), fields[7].toString(), fields[8].toString()};
}

SmallFile readJournal(const QString& path)
{
    return readSmallFile(path, FollowLinks::No, journalCap);
}

} // namespace

QString eventName(PassportEventKind kind)
{
    for (const auto& [each, text] : eventNames)
        if (each == kind)
            return QLatin1StringView(text);
    return QString();
}

QString journalTitle()
{
    return QStringLiteral("version\ttime\tevent\tcopies\tuser\thost\tsha256\tversion_sha256\tnote");
}

// The nine columns stand in the order of journalTitle and of the indexes in parseLine, so the
// three change together. Copies are written for a print alone and stay blank otherwise. The caller
// adds the line end.
QString journalLine(const PassportEvent& event)
{
    return QStringList{field(event.version),
                       event.time,
                       eventName(event.kind),
                       event.kind == PassportEventKind::Printed ? QString::number(event.copies)
                                                                : QString(),
                       field(event.user),
                       field(event.host),
                       event.sha256,
                       event.versionSha256,
                       field(event.note)}
        .join(u'\t');
}

QString recordsFolderOf(const QString& folder)
{
    return QDir(folder).filePath(recordsFolderName);
}

QString sha256Of(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

PassportHistory::PassportHistory(const QString& passportPath) : m_path(passportPath) {}

// For "/data/a.co2" this is "/data/.co2history/a.co2". The folder bears the passport's file name,
// which lets deletedPassports turn a folder name back into a passport path.
QString PassportHistory::folder() const
{
    const QFileInfo passport(m_path);
    return QDir(recordsFolderOf(passport.absolutePath())).filePath(passport.fileName());
}

QString PassportHistory::journalPath() const
{
    return QDir(folder()).filePath(journalName);
}

QString PassportHistory::versionPath(const QString& version) const
{
    return QDir(folder()).filePath(version + versionExtension);
}

// Needs no lock: replaceFile swaps the journal in one rename, so a reader gets the old journal or
// the new one. Lines that parseLine cannot read are skipped silently.
QList<PassportEvent> PassportHistory::events() const
{
    const SmallFile journal = readJournal(journalPath());
    QList<PassportEvent> events;
    const QString text = QString::fromUtf8(journal.bytes);
    for (QStringView line : QStringView(text).split(u'\n', Qt::SkipEmptyParts))
        if (const std::optional<PassportEvent> event = parseLine(line))
            events.append(*event);
    return events;
}

// A name of the wrong shape is not looked up on disk. It gets a default SmallFile, which must not
// count as read, and so ends in the same error as a missing version.
QByteArray PassportHistory::versionBytes(const QString& version) const
{
    const SmallFile file =
        isVersionName(version) ? readSmallFile(versionPath(version), FollowLinks::No) : SmallFile{};
    if (!file.isRead())
        throw Error(QStringLiteral("No version %1 of %2").arg(version, m_path));
    return file.bytes;
}

void PassportHistory::store(const Passport& passport)
{
    write(passport, PassportEventKind::Saved, QString());
}

// The version is read and parsed before the lock is taken, so an unknown identifier fails before
// anything is written. Its texts then take the path of a save, and the identifier goes into the
// event's note.
void PassportHistory::restore(const QString& version)
{
    write(Passport::fromProfile(ProfileFile::fromBytes(versionBytes(version))),
          PassportEventKind::Restored, version);
}

// Under the lock from the read of the old bytes to the journal, so that a store of another
// workstation in between is kept as a version too rather than overwritten unseen.
void PassportHistory::write(const Passport& passport, PassportEventKind kind, const QString& note)
{
    // The lock is given the journal's path, so the folder that holds the journal has to exist
    // first.
    openFolder();
    const RecordLock lock(journalPath(), m_path);
    const std::optional<QByteArray> old = readForReplace(m_path);
    ProfileFile profile = old ? ProfileFile::fromBytes(*old) : ProfileFile();
    passport.store(profile);
    const QByteArray bytes = profile.bytes();
    PassportEvent event = eventNow(kind, bytes);
    event.note = note;
    const QByteArray journal = journalForUpdate();
    if (old) {
        event.version = keepVersion(*old);
        event.versionSha256 = sha256Of(*old);
    }
    // If this throws, no event is added, so the journal does not claim a save that did not happen.
    replaceFile(m_path, bytes);
    addEvent(journal, event);
}

bool PassportHistory::remove()
{
    if (!QFileInfo(m_path).isFile())
        return false;
    openFolder();
    const RecordLock lock(journalPath(), m_path);
    // Read under the lock, as another workstation may have removed the file since the check above.
    const std::optional<QByteArray> old = readForReplace(m_path);
    if (!old)
        return false;
    PassportEvent event = eventNow(PassportEventKind::Deleted, *old);
    const QByteArray journal = journalForUpdate();
    event.version = keepVersion(*old);
    event.versionSha256 = event.sha256;
    // The event follows only a successful unlink, so a refused delete does not show up as a
    // deleted passport.
    if (::unlink(QFile::encodeName(m_path).constData()) != 0)
        return false;
    addEvent(journal, event);
    return true;
}

void PassportHistory::recordPrinted(const Passport& printed, int copies)
{
    openFolder();
    const RecordLock lock(journalPath(), m_path);
    const SmallFile current = readSmallFile(m_path);
    // Lays the printed texts over the file's profile, without writing it, to see what a save would
    // produce. If those bytes equal the file's, the print matches it; otherwise, or when the file
    // cannot be read, the note says "unsaved".
    ProfileFile profile = current.isRead() ? ProfileFile::fromBytes(current.bytes) : ProfileFile();
    printed.store(profile);
    PassportEvent event = eventNow(PassportEventKind::Printed, profile.bytes());
    event.copies = copies;
    if (!current.isRead() || current.bytes != profile.bytes())
        event.note = QStringLiteral("unsaved");
    addEvent(journalForUpdate(), event);
}

// The records come first: a change whose records cannot be written is refused in the name of
// the passport, which stays as it was.
void PassportHistory::openFolder() const
{
    try {
        makeSharedFolder(recordsFolderOf(QFileInfo(m_path).absolutePath()));
        makeSharedFolder(folder());
    } catch (const Error&) {
        throw unableToWriteError(m_path);
    }
}

QString PassportHistory::keepVersion(const QByteArray& bytes) const
{
    QString version = newVersionName();
    try {
        writeNewFile(versionPath(version), bytes, fileMode(m_path));
    } catch (const Error&) {
        throw unableToWriteError(m_path);
    }
    return version;
}

// Read before the passport changes, so that a journal that cannot be kept refuses the change.
QByteArray PassportHistory::journalForUpdate() const
{
    const QString path = journalPath();
    try {
        makeFileWithMode(path, recordFileMode(folder()));
    } catch (const Error&) {
        throw unableToWriteError(m_path);
    }
    const SmallFile journal = readJournal(path);
    // addEvent replaces the whole journal by these bytes and one more line, so going on after a
    // failed read would erase the earlier events.
    if (!journal.isRead())
        throw unableToWriteError(m_path);
    return journal.bytes.isEmpty() ? journalTitle().toUtf8() + '\n' : journal.bytes;
}

// The journal is never appended to in place: two hosts appending to one file on a share can
// interleave or lose lines. It is read whole and replaced whole, under the lock.
void PassportHistory::addEvent(const QByteArray& journal, const PassportEvent& event) const
{
    // The bytes must come from journalForUpdate under the lock still held; with an older read,
    // events added since would be lost.
    replaceFile(journalPath(), journal + journalLine(event).toUtf8() + '\n');
}

QStringList deletedPassports(const QString& folder)
{
    const QDir records(recordsFolderOf(folder));
    QStringList deleted;
    for (const QString& name : records.entryList(
             QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks, QDir::Name)) {
        const QString passport = QDir(folder).filePath(name);
        if (QFileInfo::exists(passport))
            continue;
        const QList<PassportEvent> events = PassportHistory(passport).events();
        // A passport whose journal ends with a save is missing for some other reason and is not
        // listed.
        if (!events.isEmpty() && events.constLast().kind == PassportEventKind::Deleted)
            deleted.append(passport);
    }
    return deleted;
}

} // namespace co2
