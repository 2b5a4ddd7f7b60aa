#pragma once

#include "passport/passport.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace co2 {

// The records of the passports of a folder live in its hidden folder ".co2history", one folder
// per passport file ("<folder>/.co2history/<file name>/"): every version the passport had before
// a store replaced it or a delete removed it, as a complete file "<identifier>.co2" with the
// exact bytes it had, and the journal of its events. Identifiers begin with the UTC time, so
// they sort by time. Passport files themselves never change their format for this.

inline constexpr QLatin1StringView recordsFolderName{".co2history"};

// What happened to a passport; the journal's and the history command's event names.
enum class PassportEventKind
{
    Saved,
    Deleted,
    Restored,
    Printed
};
QString eventName(PassportEventKind kind);

// One line of the journal.
struct PassportEvent
{
    QString version; // the version this event kept, empty when it kept none
    QString time;    // UTC, ISO 8601 with milliseconds
    PassportEventKind kind = PassportEventKind::Saved;
    int copies = 0; // of a print
    QString user;   // login name
    QString host;
    QString sha256; // of the passport's bytes after the event (of the printed texts for a print)
    QString versionSha256; // of the kept version's bytes
    // "unsaved" for a print that differs from the file; the restored version for a restore.
    QString note;

    bool operator==(const PassportEvent&) const = default;
};

// The journal's title row, which the history command prints as well.
QString journalTitle();
QString journalLine(const PassportEvent& event);

// "<folder>/.co2history" of a folder of passports.
QString recordsFolderOf(const QString& folder);
// The SHA-256 of bytes as lower-case hexadecimal.
QString sha256Of(const QByteArray& bytes);

// The records of one passport file. Every change keeps the version first: when it cannot be
// written, the change is refused with "Unable to write to <passport path>" and the passport
// stays exactly as it was. The journal is read, extended and replaced atomically under a lock,
// so workstations sharing the folder never lose each other's events.
class PassportHistory
{
public:
    explicit PassportHistory(const QString& passportPath);

    const QString& passportPath() const { return m_path; }
    QString folder() const;
    QString journalPath() const;
    QString versionPath(const QString& version) const;

    // The events, oldest first; none when there is no journal yet.
    QList<PassportEvent> events() const;
    // The bytes of a version; "Unable to read <identifier>" when there is none of that name.
    QByteArray versionBytes(const QString& version) const;

    // Stores the passport into the file as Save does, keeping the bytes it replaces.
    void store(const Passport& passport);
    // Stores the texts of a version; the version it replaces is kept as well.
    void restore(const QString& version);
    // Removes the file, keeping its last bytes; false when it is no file or the system refuses.
    bool remove();
    // A print of `printed` in `copies` copies.
    void recordPrinted(const Passport& printed, int copies);

private:
    void write(const Passport& passport, PassportEventKind kind, const QString& note);
    void openFolder() const;
    QString keepVersion(const QByteArray& bytes) const;
    QByteArray journalForUpdate() const;
    void addEvent(const QByteArray& journal, const PassportEvent& event) const;

    QString m_path;
};

// The passports of folder that were deleted through the program and are not there again.
QStringList deletedPassports(const QString& folder);

} // namespace co2
