#include "passport/draft.h"

#include "passport/filereplace.h"
#include "passport/profile.h"
#include "toolkit/error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <cerrno>
#include <csignal>

namespace co2 {

namespace {

const QString draftSection = QStringLiteral("Draft");
const QString captionKey = QStringLiteral("Caption");

QString hostPrefix()
{
    return QSysInfo::machineHostName() + u'-';
}

// A process that we may not signal still runs; only "no such process" tells it is gone.
bool hasEnded(const QString& name)
{
    bool ok = false;
    const qint64 pid =
        QFileInfo(name).completeBaseName().sliced(hostPrefix().size()).toLongLong(&ok);
    return ok && pid > 0 && pid != QCoreApplication::applicationPid() &&
           ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

} // namespace

Draft::Draft(const QString& folder)
    : m_path(QDir(folder).filePath(hostPrefix() +
                                   QString::number(QCoreApplication::applicationPid()) +
                                   QStringLiteral(".co2")))
{
}

void Draft::write(const Passport& passport, const QString& caption) const
{
    const QString folder = QFileInfo(m_path).absolutePath();
    // The user's own unsaved work: for the user's eyes only.
    if (!QDir().mkpath(folder) ||
        !QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        throw unableToWriteError(m_path);
    ProfileFile profile;
    passport.store(profile);
    profile.writeText(draftSection, captionKey, caption);
    replaceFile(m_path, profile.bytes());
}

bool Draft::remove() const
{
    return !QFileInfo::exists(m_path) || QFile::remove(m_path);
}

std::optional<Draft::Found> Draft::abandoned(const QString& folder)
{
    const QFileInfoList drafts = QDir(folder).entryInfoList(
        {hostPrefix() + QStringLiteral("*.co2")}, QDir::Files | QDir::NoSymLinks, QDir::Time);
    for (const QFileInfo& draft : drafts) {
        if (!hasEnded(draft.fileName()))
            continue;
        const ProfileFile profile = ProfileFile::read(draft.filePath());
        return Found{draft.filePath(), Passport::fromProfile(profile),
                     profile.readLongText(draftSection, captionKey, QString())};
    }
    return std::nullopt;
}

} // namespace co2
