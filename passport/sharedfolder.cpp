#include "passport/sharedfolder.h"

#include "toolkit/error.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace co2 {

namespace {

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

struct stat entryStatus(const QString& path)
{
    struct stat status
    {
    };
    if (::lstat(encoded(path).constData(), &status) != 0)
        throw unableToWriteError(path);
    return status;
}

} // namespace

void makeSharedFolder(const QString& folder)
{
    const QString parent = QFileInfo(folder).absolutePath();
    const struct stat parentStatus = entryStatus(parent);
    if (::mkdir(encoded(folder).constData(), 0700) != 0) {
        if (errno != EEXIST || !S_ISDIR(entryStatus(folder).st_mode))
            throw unableToWriteError(folder);
        return;
    }
    // Made owner-only first, so nobody else can slip in before the group and mode are set.
    const mode_t mode = S_ISGID | S_IRWXU | S_IRWXG | (parentStatus.st_mode & (S_IROTH | S_IXOTH));
    // A user outside the parent's group cannot give it away; the folder then keeps the user's own
    // group, as every file the user makes there would.
    if (::lchown(encoded(folder).constData(), static_cast<uid_t>(-1), parentStatus.st_gid) != 0 &&
        errno != EPERM)
        throw unableToWriteError(folder);
    if (::chmod(encoded(folder).constData(), mode) != 0)
        throw unableToWriteError(folder);
}

// A new name of its own that no reader looks for before the journal names it: written in place,
// without the temporary and rename of a replace. A version left half written by a kill is named
// in no journal.
void writeNewFile(const QString& path, const QByteArray& bytes, mode_t mode)
{
    const int fd = ::open(encoded(path).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    QFile file;
    if (fd < 0 || !file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0)
            ::close(fd);
        throw unableToWriteError(path);
    }
    const bool written = file.write(bytes) == bytes.size() && file.flush() &&
                         ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    file.close();
    if (!written) {
        ::unlink(encoded(path).constData());
        throw unableToWriteError(path);
    }
}

void makeFileWithMode(const QString& path, mode_t mode)
{
    const int fd = ::open(encoded(path).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
        const bool given = ::fchmod(fd, mode) == 0;
        ::close(fd);
        if (!given)
            throw unableToWriteError(path);
        return;
    }
    if (errno != EEXIST || !S_ISREG(entryStatus(path).st_mode))
        throw unableToWriteError(path);
}

mode_t fileMode(const QString& path)
{
    struct stat status
    {
    };
    if (::stat(encoded(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        throw unableToWriteError(path);
    return status.st_mode & 0777;
}

mode_t recordFileMode(const QString& folder)
{
    const struct stat status = entryStatus(folder);
    return S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | (status.st_mode & S_IROTH);
}

} // namespace co2
