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

// Closes the descriptor at the end of the scope, whatever the way out.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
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

void writeNewFile(const QString& path, const QByteArray& bytes, mode_t mode)
{
    const QByteArray name = encoded(path);
    const Descriptor file(
        ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (file.fd() < 0)
        throw unableToWriteError(path);
    if (!writeAll(file.fd(), bytes) || ::fchmod(file.fd(), mode) != 0 || ::fsync(file.fd()) != 0) {
        ::unlink(name.constData());
        throw unableToWriteError(path);
    }
}

void makeFileWithMode(const QString& path, mode_t mode)
{
    const Descriptor file(::open(encoded(path).constData(),
                                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (file.fd() >= 0) {
        if (::fchmod(file.fd(), mode) != 0)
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
