#include "platform/program_files.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace qoz::platform {

QString localPathOf(const QString& programPath)
{
    QString path = programPath;
    path.replace(u'\\', u'/');
    return path;
}

FileReading readWholeFile(const QString& path, QByteArray& bytes)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || info.isDir()) return FileReading::NotFound;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return FileReading::Unreadable;
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return FileReading::Unreadable;
    return FileReading::Read;
}

bool writeWholeFile(const QString& path, const QByteArray& bytes)
{
    // Written aside and moved into place, so a failed write leaves the old
    // file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(bytes);
    return file.commit();
}

}  // namespace qoz::platform
