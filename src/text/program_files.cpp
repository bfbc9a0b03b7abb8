#include "text/program_files.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qoz::text {

QString localPathOf(const QString& programPath)
{
    QString path = programPath;
    path.replace(u'\\', u'/');
    return path;
}

FileReading readWholeFile(const QString& path, QByteArray& bytes, qint64 limit)
{
    bytes.clear();
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || info.isDir()) return FileReading::NotFound;
    // Opened without waiting, so a named pipe with no writer cannot hold the
    // run; what the descriptor names is checked, not what the name named a
    // moment before.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return FileReading::Unreadable;
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        ::close(descriptor);
        return FileReading::Unreadable;
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return S_ISDIR(status.st_mode) ? FileReading::NotFound : FileReading::NotRegular;
    }
    if (status.st_size > limit) {
        ::close(descriptor);
        return FileReading::TooLarge;
    }
    QFile file;
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return FileReading::Unreadable;
    }
    // A file that grows while it is read is still cut at the limit.
    constexpr qint64 Block = 64 * 1024;
    bytes.reserve(qMin<qint64>(status.st_size, limit) + 1);
    while (true) {
        const qint64 before = bytes.size();
        const qint64 wanted = qMin<qint64>(Block, limit + 1 - before);
        bytes.resize(before + wanted);
        const qint64 got = file.read(bytes.data() + before, wanted);
        if (got < 0) {
            bytes.clear();
            return FileReading::Unreadable;
        }
        bytes.resize(before + got);
        if (bytes.size() > limit) {
            bytes.clear();
            return FileReading::TooLarge;
        }
        if (got == 0) return FileReading::Read;
    }
}

bool isSpecialFile(const QString& path)
{
    struct stat status {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0) return false;
    return !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode);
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

// A named pipe, a device or a socket is refused: a new file moved into its
// place would replace it (a device node as much as anything else), and
// writing to it in place could wait for ever for a reader.
bool refusedAsSpecial(const QString& path, QString& description)
{
    if (!isSpecialFile(path)) return false;
    description = QStringLiteral("Not a regular file: a named pipe, a device or a socket");
    return true;
}

}  // namespace

FileWriting writeWholeFile(const QString& path, const QByteArray& bytes, QString& description)
{
    if (isBadFileName(path)) return FileWriting::BadName;
    if (refusedAsSpecial(path, description)) return FileWriting::Failed;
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
    if (refusedAsSpecial(path, description)) return FileWriting::Failed;
    QFile file(path);
    if (file.open(QIODevice::Append) && file.write(bytes) == bytes.size() && file.flush()) return FileWriting::Written;
    description = file.errorString();
    return FileWriting::Failed;
}

}  // namespace qoz::text
