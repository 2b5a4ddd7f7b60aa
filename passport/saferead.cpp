#include "passport/saferead.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace co2 {

namespace {

using Status = SmallFile::Status;

constexpr qint64 minimumRead = 4096;

// Closes the descriptor on every way out.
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

Status openFailure(int error)
{
    switch (error) {
    case ENOENT:
        return Status::Missing;
    case ELOOP: // a link where none is followed
    case ENXIO: // a socket, or a device without its driver
    case ENODEV:
        return Status::NoFile;
    default:
        return Status::Unreadable;
    }
}

SmallFile failed(Status status)
{
    return {status, QByteArray()};
}

// Reads until the end of the file or until more than cap bytes are in. `expected` is the size
// the system reports: a read that stops short at it is taken as the end without another call.
SmallFile readAll(int fd, qint64 expected, qint64 cap)
{
    // A file that reports no size (files under /proc) starts with a page.
    const qint64 first = expected > 0 ? expected + 1 : minimumRead;
    QByteArray bytes(std::min(first, cap + 1), Qt::Uninitialized);
    qsizetype filled = 0;
    for (;;) {
        const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return failed(Status::Unreadable);
        filled += got;
        if (filled > cap)
            return failed(Status::TooLarge);
        if (got == 0 || (filled == expected && filled < bytes.size()))
            break;
        if (filled == bytes.size())
            bytes.resize(
                std::min<qint64>(std::max<qint64>(2 * bytes.size(), minimumRead), cap + 1));
    }
    bytes.truncate(filled);
    return {Status::Read, bytes};
}

} // namespace

SmallFile readSmallFile(const QString& path, FollowLinks links, qint64 cap)
{
    const int flags =
        O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (links == FollowLinks::No ? O_NOFOLLOW : 0);
    const Descriptor file(::open(QFile::encodeName(path).constData(), flags));
    if (file.fd() < 0)
        return failed(openFailure(errno));
    struct stat status = {};
    if (::fstat(file.fd(), &status) != 0)
        return failed(Status::Unreadable);
    if (!S_ISREG(status.st_mode))
        return failed(Status::NoFile);
    if (status.st_size > cap)
        return failed(Status::TooLarge);
    return readAll(file.fd(), status.st_size, cap);
}

} // namespace co2
