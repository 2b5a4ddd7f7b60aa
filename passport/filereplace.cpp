#include "passport/filereplace.h"

#include "passport/filemetadata.h"
#include "passport/saferead.h"
#include "passport/savingtemporary.h"
#include "toolkit/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace co2 {

namespace {

// As the system follows links: a chain longer than this is a loop.
constexpr int maxLinkDepth = 40;

std::optional<struct stat> entryStatus(const QString& path)
{
    struct stat status = {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return status;
}

bool isTrustedLink(const struct stat& link)
{
    return link.st_uid == ::geteuid() || link.st_uid == 0;
}

// The entry a link names, a relative target taken from the link's own folder.
QString linkTarget(const QString& link)
{
    QByteArray target(PATH_MAX, Qt::Uninitialized);
    const ssize_t size = ::readlink(QFile::encodeName(link).constData(), target.data(),
                                    static_cast<size_t>(target.size()));
    if (size < 0 || size == target.size())
        return QString();
    target.truncate(size);
    const QString name = QFile::decodeName(target);
    return QFileInfo(name).isAbsolute() ? name : QFileInfo(link).dir().filePath(name);
}

// A file that no one may write says "keep me", whoever stores; the access check asks about this
// user, ACLs included.
bool mayReplace(const QString& target, const struct stat& status)
{
    return (status.st_mode & 0222) != 0 &&
           ::faccessat(AT_FDCWD, QFile::encodeName(target).constData(), W_OK, AT_EACCESS) == 0;
}

} // namespace

QString storeTarget(const QString& path)
{
    QString entry = path;
    for (int depth = 0; depth <= maxLinkDepth; ++depth) {
        const std::optional<struct stat> status = entryStatus(entry);
        // Only a path that is no link at all may name a file still to be made.
        if (!status && depth == 0 && errno == ENOENT)
            return path;
        if (!status)
            break;
        if (S_ISREG(status->st_mode))
            return entry;
        if (!S_ISLNK(status->st_mode) || !isTrustedLink(*status))
            throw unableToWriteError(path);
        entry = linkTarget(entry);
        if (entry.isEmpty())
            throw unableToWriteError(path);
    }
    throw unableToWriteError(path);
}

std::optional<QByteArray> readForReplace(const QString& path)
{
    const SmallFile file = readSmallFile(storeTarget(path), FollowLinks::No);
    if (file.status == SmallFile::Status::Missing)
        return std::nullopt;
    if (!file.isRead())
        throw unableToWriteError(path);
    return file.bytes;
}

void replaceFile(const QString& path, const QByteArray& bytes)
{
    const QString target = storeTarget(path);
    const std::optional<struct stat> old = entryStatus(target);
    if (old && !mayReplace(target, *old))
        throw unableToWriteError(path);

    const QFileInfo info(target);
    SavingTemporary temporary(info.absolutePath(), info.fileName());
    // On disk before the rename, so that a power cut leaves the old or the new passport.
    if (!temporary.isOpen() || !temporary.write(bytes) ||
        !(old ? keepMetadata(temporary.fd(), target, *old) : giveNewFileMode(temporary.fd())) ||
        ::fsync(temporary.fd()) != 0 || !temporary.renameTo(target))
        throw unableToWriteError(path);
}

} // namespace co2
