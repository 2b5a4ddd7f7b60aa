#pragma once

#include <QLockFile>
#include <QString>
#include <chrono>

namespace co2 {

// A lock of a record file shared by the workstations: the lock file "<path>.lock" beside it,
// held from construction to destruction. Holders only read and replace a small file meanwhile
// and never wait for a person, so the lock is held for milliseconds.
//
// A holder that crashed leaves its lock file behind. Qt takes it over at once when the file
// names a process of this host that has ended; a lock of another host (or one whose process
// cannot be asked) counts as abandoned once it is older than staleLockTime.
class RecordLock
{
public:
    static constexpr std::chrono::milliseconds staleLockTime{10'000};
    // Longer than the stale time, so that an abandoned lock is always taken over in time.
    static constexpr std::chrono::milliseconds waitLimit{15'000};

    // Waits for the lock; "Unable to write to <refused>" when it cannot be had, by default the
    // record's path.
    explicit RecordLock(const QString& path, const QString& refused = QString());
    ~RecordLock() = default;
    RecordLock(const RecordLock&) = delete;
    RecordLock& operator=(const RecordLock&) = delete;

private:
    QLockFile m_lock;
};

} // namespace co2
