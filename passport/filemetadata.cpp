#include "passport/filemetadata.h"

#include "passport/saferead.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <cerrno>
#include <optional>
#include <sys/xattr.h>
#include <unistd.h>

namespace co2 {

namespace {

bool keepOwnerAndGroup(int fd, const struct stat& old)
{
    struct stat now = {};
    if (::fstat(fd, &now) != 0)
        return false;
    if (now.st_uid != old.st_uid && ::fchown(fd, old.st_uid, old.st_gid) == 0)
        return true;
    return now.st_gid == old.st_gid || ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0;
}

// A list of names or a value; nothing when the system has none or refuses.
template <typename Read> std::optional<QByteArray> readAttributeBytes(const Read& read)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        const ssize_t size = read(nullptr, 0);
        if (size < 0)
            return std::nullopt;
        QByteArray bytes(size, Qt::Uninitialized);
        const ssize_t got = read(bytes.data(), static_cast<size_t>(size));
        if (got >= 0) {
            bytes.truncate(got);
            return bytes;
        }
        // Grown between the two calls.
        if (errno != ERANGE)
            return std::nullopt;
    }
    return std::nullopt;
}

std::optional<QByteArray> attributeNames(const char* path)
{
    return readAttributeBytes(
        [path](char* into, size_t size) { return ::llistxattr(path, into, size); });
}

std::optional<QByteArray> attributeValue(const char* path, const char* name)
{
    return readAttributeBytes(
        [path, name](char* into, size_t size) { return ::lgetxattr(path, name, into, size); });
}

std::optional<QByteArray> attributeValue(int fd, const char* name)
{
    return readAttributeBytes(
        [fd, name](char* into, size_t size) { return ::fgetxattr(fd, name, into, size); });
}

// A file system without extended attributes has none to keep. One that the new file has
// already (a security label given to every new file) is not set again, as setting a label may
// need a privilege that creating the file does not.
bool keepAttributes(int fd, const char* oldPath)
{
    const std::optional<QByteArray> names = attributeNames(oldPath);
    if (!names)
        return errno == ENOTSUP;
    for (const QByteArray& name : names->split('\0')) {
        if (name.isEmpty())
            continue;
        const std::optional<QByteArray> value = attributeValue(oldPath, name.constData());
        if (!value)
            return false;
        if (attributeValue(fd, name.constData()) == value)
            continue;
        if (::fsetxattr(fd, name.constData(), value->constData(),
                        static_cast<size_t>(value->size()), 0) != 0)
            return false;
    }
    return true;
}

mode_t currentUmask()
{
    // Read where the system tells it: setting the umask to learn it would race other threads.
    const SmallFile status = readSmallFile(QStringLiteral("/proc/self/status"));
    for (const QByteArray& line : status.bytes.split('\n'))
        if (line.startsWith("Umask:"))
            return static_cast<mode_t>(line.mid(6).trimmed().toUInt(nullptr, 8));
    return 022;
}

} // namespace

bool keepMetadata(int fd, const QString& oldPath, const struct stat& old)
{
    const QByteArray path = QFile::encodeName(oldPath);
    // The mode after the owner: a change of owner clears the set-id bits.
    return keepOwnerAndGroup(fd, old) && ::fchmod(fd, old.st_mode & 07777) == 0 &&
           keepAttributes(fd, path.constData());
}

bool giveNewFileMode(int fd)
{
    return ::fchmod(fd, 0666 & ~currentUmask()) == 0;
}

} // namespace co2
