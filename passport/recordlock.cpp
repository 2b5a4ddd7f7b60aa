#include "passport/recordlock.h"

#include "toolkit/error.h"

namespace co2 {

RecordLock::RecordLock(const QString& path, const QString& refused)
    : m_lock(path + QStringLiteral(".lock"))
{
    m_lock.setStaleLockTime(staleLockTime);
    if (!m_lock.tryLock(waitLimit))
        throw unableToWriteError(refused.isEmpty() ? path : refused);
}

} // namespace co2
