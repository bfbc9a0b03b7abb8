#include "platform/instance_marker.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <atomic>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace qoz::platform {

namespace {

QString markerFolder()
{
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty()) runtime = QDir::tempPath();
    return runtime + QStringLiteral("/qozlet-instances");
}

}  // namespace

InstanceMarker::InstanceMarker(const QString& program) : folder_(markerFolder())
{
    // The program's path as a short name: any path fits a file name then.
    prefix_ = QString::fromLatin1(
                  QCryptographicHash::hash(program.toUtf8(), QCryptographicHash::Sha1).toHex().left(20))
              + u'.';
    QDir().mkpath(folder_);
    QFile::setPermissions(folder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A process may mark itself more than once (an engine per program).
    static std::atomic<int> serial{0};
    ownFile_ = folder_ + u'/' + prefix_ + QString::number(::getpid()) + u'-' + QString::number(++serial);
    descriptor_ = ::open(QFile::encodeName(ownFile_).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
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
}

bool InstanceMarker::othersRunning() const
{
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
