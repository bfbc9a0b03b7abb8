#pragma once

#include <QLockFile>
#include <QString>

namespace qoz::platform {

// A lock held from reading a file to writing it back, so that two runs
// changing the same file at once lose neither change. The lock is a file of
// its own (QLockFile), taken over when the run holding it has died or has
// held it far longer than any write takes; it goes when the object does.
class UpdateLock {
public:
    explicit UpdateLock(const QString& lockPath);
    UpdateLock(const UpdateLock&) = delete;
    UpdateLock& operator=(const UpdateLock&) = delete;

    // False when another run kept the lock for the whole wait.
    bool held() const { return held_; }

private:
    QLockFile lock_;
    bool held_ = false;
};

}  // namespace qoz::platform
