#include "passport/savingtemporary.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSysInfo>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace co2 {

namespace {

constexpr int randomDigits = 16;

QByteArray hostPart()
{
    return ".saving-" + QFile::encodeName(QSysInfo::machineHostName()) + '-';
}

QByteArray randomPart()
{
    const quint64 value = QRandomGenerator::system()->generate64();
    return QByteArray::number(value, 16).rightJustified(randomDigits, '0');
}

bool isHexDigits(QByteArrayView text)
{
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

std::optional<pid_t> processIdOf(QByteArrayView digits)
{
    if (digits.isEmpty() || digits.size() > 10 || digits.front() == '0')
        return std::nullopt;
    qint64 pid = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        pid = pid * 10 + (c - '0');
    }
    if (pid > std::numeric_limits<pid_t>::max())
        return std::nullopt;
    return static_cast<pid_t>(pid);
}

// The writer's process id when name is a temporary of this host: "<file><host part><pid>-<hex>".
std::optional<pid_t> writerOf(QByteArrayView name, const QByteArray& host)
{
    if (name.size() <= randomDigits + 1 || name.at(name.size() - randomDigits - 1) != '-' ||
        !isHexDigits(name.last(randomDigits)))
        return std::nullopt;
    const QByteArrayView rest = name.first(name.size() - randomDigits - 1);
    const qsizetype at = rest.lastIndexOf(host);
    if (at <= 0)
        return std::nullopt;
    return processIdOf(rest.sliced(at + host.size()));
}

// A process that we may not signal still runs; only "no such process" tells it is gone.
bool isGone(pid_t pid)
{
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// A writer locks its temporary right after making it. One of our own process id (which our own
// stores never leave behind) that is younger than this may be a twin writer's, of another
// container with our host name and id, caught between the two steps.
constexpr time_t twinGraceSeconds = 60;

// Removes the entry when it is a regular file whose lock no writer holds.
void removeIfAbandoned(int folder, const char* name, bool ownId)
{
    const int fd = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat status = {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
        (!ownId || status.st_mtime + twinGraceSeconds < ::time(nullptr)) &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0)
        ::unlinkat(folder, name, 0);
    ::close(fd);
}

void removeDeadTemporaries(int folder)
{
    const int own = ::dup(folder);
    DIR* const listing = own < 0 ? nullptr : ::fdopendir(own);
    if (!listing) {
        if (own >= 0)
            ::close(own);
        return;
    }
    const QByteArray host = hostPart();
    while (const dirent* entry = ::readdir(listing)) {
        const std::optional<pid_t> writer = writerOf(entry->d_name, host);
        const bool ownId = writer == ::getpid();
        if (writer && (ownId || isGone(*writer)))
            removeIfAbandoned(folder, entry->d_name, ownId);
    }
    ::closedir(listing);
}

// The folder of this user's temporaries beside the files: made when a store begins and removed
// when it ends, so it stays only where a kill left a temporary in it.
QByteArray savingFolderOf(const QString& folder)
{
    return QFile::encodeName(folder) + "/.co2passport-saving-" + QByteArray::number(::geteuid());
}

// The folder at path when it is this user's own and owner-only, opened, so that every later step
// acts on the folder that was checked; -1 for anything else (a link, another's folder).
int openOwnFolder(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat status = {};
    if (fd >= 0 && ::fstat(fd, &status) == 0 && status.st_uid == ::geteuid() &&
        (status.st_mode & 077) == 0)
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

// An exclusive new file in folder, locked; -1 with errno when the system refuses.
int makeLockedFile(int folder, const QByteArray& name)
{
    const int fd = ::openat(folder, name.constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return fd;
    const int error = errno;
    ::unlinkat(folder, name.constData(), 0);
    ::close(fd);
    errno = error;
    return -1;
}

} // namespace

SavingTemporary::SavingTemporary(const QString& folder, const QString& name)
{
    const QByteArray saving = savingFolderOf(folder);
    const QByteArray stem =
        QFile::encodeName(name) + hostPart() + QByteArray::number(::getpid()) + '-';
    // A store ending beside this one may remove the saving folder just after it was found, and a
    // random name that is taken is someone's file: both are tried again.
    for (int attempt = 0; attempt < 8 && m_fd < 0; ++attempt) {
        const bool made = ::mkdir(saving.constData(), 0700) == 0;
        m_folderFd = openOwnFolder(saving);
        m_savingFolder = m_folderFd >= 0 ? saving : QByteArray();
        if (m_folderFd >= 0 && !made)
            removeDeadTemporaries(m_folderFd);
        // An entry of that name that is not ours is left alone; the temporary goes beside the file.
        if (m_folderFd < 0)
            m_folderFd =
                ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_folderFd < 0)
            break;
        m_name = stem + randomPart();
        m_fd = makeLockedFile(m_folderFd, m_name);
        if (m_fd < 0 && errno != EEXIST && errno != ENOENT)
            break;
        if (m_fd < 0) {
            ::close(m_folderFd);
            m_folderFd = -1;
        }
    }
    if (m_fd < 0)
        m_name.clear();
}

SavingTemporary::~SavingTemporary()
{
    if (!m_name.isEmpty())
        ::unlinkat(m_folderFd, m_name.constData(), 0);
    if (m_fd >= 0)
        ::close(m_fd);
    if (m_folderFd >= 0)
        ::close(m_folderFd);
    // Left while other stores of ours still have their temporaries in it.
    if (!m_savingFolder.isEmpty())
        ::rmdir(m_savingFolder.constData());
}

bool SavingTemporary::write(const QByteArray& bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t got =
            ::write(m_fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        written += got;
    }
    return true;
}

bool SavingTemporary::renameTo(const QString& target)
{
    if (::renameat(m_folderFd, m_name.constData(), AT_FDCWD,
                   QFile::encodeName(target).constData()) != 0)
        return false;
    m_name.clear();
    return true;
}

} // namespace co2
