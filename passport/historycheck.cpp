/*
 * Compares the passports of a folder with their journals and kept versions and collects one
 * tab-separated line for each finding. One Checker serves the whole run: it visits the folders one
 * after another, gathers the passport numbers across them and reports repeated ones at the end. It
 * takes no lock. A mismatch or a repeated number marks the result as faulty, while a passport
 * without history is only listed.
 */
#include "passport/historycheck.h"

#include "passport/history.h"
#include "passport/passport.h"
#include "passport/saferead.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <algorithm>

namespace co2 {

namespace {

const QString changedOutside = QStringLiteral("changed outside the program");

// The last event that set the file's content: a save, a restore or a delete.
const PassportEvent* lastStore(const QList<PassportEvent>& events)
{
    // Prints are passed over because their hash is of the printed texts, which may differ from the
    // file: after saved, printed, printed, the save counts. The pointer leads into events, which
    // must outlive it.
    const auto found = std::find_if(events.rbegin(), events.rend(), [](const PassportEvent& e) {
        return e.kind != PassportEventKind::Printed;
    });
    return found == events.rend() ? nullptr : &*found;
}

class Checker
{
public:
    FolderCheck result;

    void checkFolder(const QString& folder)
    {
        const QDir dir(folder);
        QSet<QString> seen;
        for (const QString& name :
             dir.entryList({QStringLiteral("*.co2")}, QDir::Files, QDir::Name)) {
            seen.insert(name);
            checkPassport(dir.filePath(name));
        }
        // Deleted passports, and passports gone without the program knowing.
        const QDir records(recordsFolderOf(folder));
        // Names already seen had their records checked along with the file; the rest are taken as
        // passports without a file.
        for (const QString& name : records.entryList(
                 QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks, QDir::Name))
            if (!seen.contains(name))
                checkRecords(dir.filePath(name), std::nullopt);
    }

    void reportNumbers()
    {
        for (auto it = m_numbers.cbegin(); it != m_numbers.cend(); ++it)
            if (it.value().size() > 1)
                fault(QStringList{QStringLiteral("number used more than once"), it.key()} +
                      it.value());
    }

private:
    void checkPassport(const QString& path)
    {
        const SmallFile file = readSmallFile(path);
        const QString number = Passport::fromProfile(ProfileFile::fromBytes(file.bytes))
                                   .text(u"NumberProtocolEdit")
                                   .value_or(QString())
                                   .trimmed();
        // Numbers are compared trimmed, so " 17 " and "17" are the same, and passports without a
        // number are not reported as repeating one.
        if (!number.isEmpty())
            m_numbers[number].append(path);
        // A file that cannot be read counts as absent.
        checkRecords(path, file.isRead() ? std::optional<QByteArray>(file.bytes) : std::nullopt);
    }

    void checkRecords(const QString& path, const std::optional<QByteArray>& bytes)
    {
        const PassportHistory history(path);
        const QList<PassportEvent> events = history.events();
        const PassportEvent* store = lastStore(events);
        if (!store) {
            if (bytes)
                result.findings.append(QStringLiteral("no history\t") + path);
            return;
        }
        const bool deleted = store->kind == PassportEventKind::Deleted;
        // After a delete the file must be gone; after a save or restore it must be there with the
        // hash recorded then.
        if (deleted ? bytes.has_value() : !bytes || sha256Of(*bytes) != store->sha256)
            fault({changedOutside, path});
        for (const PassportEvent& event : events)
            if (!event.version.isEmpty())
                checkVersion(history, event);
    }

    void checkVersion(const PassportHistory& history, const PassportEvent& event)
    {
        const SmallFile version =
            readSmallFile(history.versionPath(event.version), FollowLinks::No);
        // A lost version and an altered one give the same finding.
        if (!version.isRead() || sha256Of(version.bytes) != event.versionSha256)
            fault({QStringLiteral("version differs from its journal"), history.passportPath(),
                   event.version});
    }

    void fault(const QStringList& fields)
    {
        result.findings.append(fields.join(u'\t'));
        result.faulty = true;
    }

    QMap<QString, QStringList> m_numbers;
};

} // namespace

FolderCheck checkFolder(const QString& folder, bool recursive)
{
    Checker checker;
    checker.checkFolder(folder);
    if (recursive) {
        // Hidden folders, the records among them, are not passport folders.
        QDirIterator it(folder, QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            checker.checkFolder(it.next());
    }
    // Comes last, as a number may be repeated in different folders.
    checker.reportNumbers();
    return checker.result;
}

} // namespace co2
