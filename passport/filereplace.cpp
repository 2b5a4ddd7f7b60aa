#include "passport/filereplace.h"

#include "toolkit/error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <limits>
#include <optional>
#include <sys/types.h>
#include <unistd.h>

namespace co2 {

namespace {

// The file at the end of a chain of symbolic links; a chain that never ends is replaced itself.
QFileInfo finalFile(const QString& path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < 40 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? QFileInfo(path) : info;
}

QString temporaryPrefix(const QFileInfo& target)
{
    return target.fileName() + QLatin1StringView(".saving-") + QSysInfo::machineHostName() + u'-';
}

std::optional<qint64> processIdOf(QStringView digits)
{
    if (digits.isEmpty() || digits.size() > 10)
        return std::nullopt;
    for (QChar c : digits)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const qint64 pid = digits.toLongLong();
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return std::nullopt;
    return pid;
}

// A process that we may not signal still runs; only "no such process" tells it is gone.
bool isRunning(qint64 pid)
{
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

// Best effort: a temporary that cannot be removed now is tried again by the next store.
void removeDeadTemporaries(const QFileInfo& target)
{
    const QString prefix = temporaryPrefix(target);
    const QDir folder = target.dir();
    const QStringList names = folder.entryList(
        QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDir::Unsorted);
    for (const QString& name : names) {
        if (!name.startsWith(prefix))
            continue;
        const std::optional<qint64> pid = processIdOf(QStringView(name).sliced(prefix.size()));
        if (pid && !isRunning(*pid))
            QFile::remove(folder.filePath(name));
    }
}

bool writeWhole(QFile& file, const QByteArray& bytes, const QFileInfo& target)
{
    // On disk before the rename, so that a power cut leaves the old or the new passport.
    const bool written = file.write(bytes) == bytes.size() && file.flush() &&
                         ::fsync(file.handle()) == 0 &&
                         (!target.exists() || file.setPermissions(target.permissions()));
    file.close();
    return written && file.error() == QFileDevice::NoError;
}

} // namespace

void replaceFile(const QString& path, const QByteArray& bytes)
{
    const QFileInfo target = finalFile(path);
    // A folder or a device is not ours to replace, and a read-only file says "keep me".
    if (target.exists() && !(target.isFile() && target.isWritable()))
        throw unableToWriteError(path);
    removeDeadTemporaries(target);

    QFile temporary(target.dir().filePath(temporaryPrefix(target) +
                                          QString::number(QCoreApplication::applicationPid())));
    // Ours only: a process of our id that left it is gone, as we are that id now.
    QFile::remove(temporary.fileName());
    if (!temporary.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw unableToWriteError(path);
    // POSIX rename replaces the target in one step.
    if (!writeWhole(temporary, bytes, target) ||
        std::rename(QFile::encodeName(temporary.fileName()).constData(),
                    QFile::encodeName(target.filePath()).constData()) != 0) {
        temporary.remove();
        throw unableToWriteError(path);
    }
}

} // namespace co2
