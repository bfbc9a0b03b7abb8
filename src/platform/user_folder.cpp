/*
 * Creates or reuses a per-user folder below the temporary folder, and returns its path only after
 * checking what is actually there.
 */
#include "platform/user_folder.h"

#include <QDir>
#include <QFile>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace qoz::platform {

QString UserSharedFolder(const QString& name)
{
    const QString folder = QDir::tempPath() + QStringLiteral("/qozlet-") + name + u'-' + QString::number(::getuid());
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) return QString();
    struct stat status {};
    // lstat rather than stat, so a link is refused, and mkdir's mode says nothing about a folder
    // that already existed.
    if (::lstat(path.constData(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::getuid()
        || (status.st_mode & 0077) != 0)
        return QString();
    return folder;
}

}  // namespace qoz::platform
