#include "platform/instance_marker.h"

#include "platform/user_folder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <atomic>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qoz::platform {

namespace {

QString markerFolder()
{
    return UserSharedFolder(QStringLiteral("instances"));
}

}  // namespace

InstanceMarker::InstanceMarker(const QString& program, const QString& folder)
    : folder_(folder), ownsFolder_(folder.isEmpty())
{
    // The program's path as a short name: any path fits a file name then.
    prefix_ = QString::fromLatin1(QCryptographicHash::hash(program.toUtf8(), QCryptographicHash::Sha1).toHex().left(20))
              + u'.';
    // A process may mark itself more than once (an engine per program).
    static std::atomic<int> serial{0};
    const QString ownName = prefix_ + QString::number(::getpid()) + u'-' + QString::number(++serial);
    // The last instance to end removes the folder; one that begins meanwhile
    // makes it again.
    for (int attempt = 0; attempt < 3 && descriptor_ < 0; ++attempt) {
        if (ownsFolder_) folder_ = markerFolder();
        if (folder_.isEmpty()) return;
        ownFile_ = folder_ + u'/' + ownName;
        descriptor_ = ::open(QFile::encodeName(ownFile_).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (!ownsFolder_) break;
    }
    if (descriptor_ >= 0 && ::flock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
        ::close(descriptor_);
        descriptor_ = -1;
    }
}

InstanceMarker::~InstanceMarker()
{
    if (descriptor_ < 0) return;
    QFile::remove(ownFile_);
    ::close(descriptor_);
    // Only an empty folder goes.
    if (ownsFolder_) ::rmdir(QFile::encodeName(folder_).constData());
}

bool InstanceMarker::othersRunning() const
{
    if (folder_.isEmpty()) return false;
    const QStringList names = QDir(folder_).entryList({prefix_ + u'*'}, QDir::Files | QDir::Hidden);
    bool running = false;
    for (const QString& name : names) {
        const QString path = folder_ + u'/' + name;
        if (path == ownFile_) continue;
        const int other = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (other < 0) continue;
        if (::flock(other, LOCK_EX | LOCK_NB) == 0) {
            // Nobody holds it: its instance has ended.
            QFile::remove(path);
        } else {
            running = true;
        }
        ::close(other);
    }
    return running;
}

}  // namespace qoz::platform
