#include "platform/update_lock.h"

#include <QDeadlineTimer>
#include <QThread>

namespace qoz::platform {

namespace {

// Longer than any one write takes; a lock older than StaleMilliseconds
// belongs to a run that stopped without freeing it.
constexpr int WaitMilliseconds = 10000;
constexpr int StaleMilliseconds = 30000;
// QLockFile's own waiting sleeps 100 ms and more between tries; a write
// takes far less, so the lock is asked for again much sooner.
constexpr int RetryMilliseconds = 2;

}  // namespace

UpdateLock::UpdateLock(const QString& lockPath) : lock_(lockPath)
{
    lock_.setStaleLockTime(StaleMilliseconds);
    const QDeadlineTimer deadline(WaitMilliseconds);
    while (!(held_ = lock_.tryLock(0))) {
        if (lock_.error() != QLockFile::LockFailedError || deadline.hasExpired()) return;
        QThread::msleep(RetryMilliseconds);
    }
}

}  // namespace qoz::platform
