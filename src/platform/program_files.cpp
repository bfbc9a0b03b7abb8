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
    QString description;
    return writeWholeFile(path, bytes, description) == FileWriting::Written;
}

namespace {

// A name that cannot hold a file: empty, a folder, or in a folder that is
// not there.
bool isBadFileName(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || info.isDir()) return true;
    const QFileInfo folder(info.absolutePath());
    return !folder.isDir();
}

}  // namespace

FileWriting writeWholeFile(const QString& path, const QByteArray& bytes, QString& description)
{
    if (isBadFileName(path)) return FileWriting::BadName;
    // Written aside and moved into place, so a failed write leaves the old
    // file as it was. QSaveFile also refuses a file that is not writable.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return FileWriting::Written;
    description = file.errorString();
    file.cancelWriting();
    return FileWriting::Failed;
}

FileWriting appendToFile(const QString& path, const QByteArray& bytes, QString& description)
{
    if (isBadFileName(path)) return FileWriting::BadName;
    QFile file(path);
    if (file.open(QIODevice::Append) && file.write(bytes) == bytes.size() && file.flush()) return FileWriting::Written;
    description = file.errorString();
    return FileWriting::Failed;
}

}  // namespace qoz::platform
