#include "passport/recordlock.h"

#include "toolkit/error.h"

#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <QThread>

namespace co2 {

// Qt's own waiting doubles its pause up to seconds, and among several busy takers a waiter who
// has backed off that far keeps finding the lock taken. Short pauses of random length give every
// waiter its turn.
RecordLock::RecordLock(const QString& path, const QString& refused)
    : m_lock(path + QStringLiteral(".lock"))
{
    m_lock.setStaleLockTime(staleLockTime);
    const QDeadlineTimer deadline(waitLimit);
    while (!m_lock.tryLock(0)) {
        if (m_lock.error() != QLockFile::LockFailedError || deadline.hasExpired())
            throw unableToWriteError(refused.isEmpty() ? path : refused);
        QThread::msleep(QRandomGenerator::global()->bounded(1, 10));
    }
}

} // namespace co2
