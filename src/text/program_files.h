#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Files a program names: their paths and their bytes.
namespace qoz::text {

// A path as a program writes it, for the file system: "/" separates
// folders, and a "\" (the separator programs were written with) becomes "/".
// Nothing else is changed: names are used as given.
QString localPathOf(const QString& programPath);

// The largest file that is read whole into memory. A device or a huge file
// would otherwise fill the memory before anything could be said.
inline constexpr qint64 MaxWholeFileSize = qint64(256) << 20;

enum class FileReading {
    Read,
    NotFound,    // no such file, or a folder
    Unreadable,  // there, but it cannot be opened or read
    NotRegular,  // a named pipe, a device or a socket: it may never end
    TooLarge,    // more than the limit
};

// Every byte of a regular file of at most `limit` bytes. What is not a
// regular file is refused before it is read: a named pipe without a writer
// would wait for ever, a device may never end.
FileReading readWholeFile(const QString& path, QByteArray& bytes, qint64 limit = MaxWholeFileSize);

// Whether a path names something other than a regular file or a folder
// (following links): a named pipe, a device or a socket.
bool isSpecialFile(const QString& path);

// Writes the bytes as the file's whole content, replacing a file that is
// there. False when it cannot be written.
bool writeWholeFile(const QString& path, const QByteArray& bytes);

enum class FileWriting {
    Written,
    BadName,  // no folder of that name to write into, or the name is a folder
    Failed,   // anything else: the description says what
};

// As above, telling why a write failed. The bytes go to a file beside the
// target that replaces it only once all of them are written, so a failed
// write leaves an old file as it was and creates nothing. A named pipe, a
// device or a socket is refused (Failed), never replaced.
FileWriting writeWholeFile(const QString& path, const QByteArray& bytes, QString& description);

// Adds the bytes at the end of the file, creating it when it is missing; a
// named pipe, a device or a socket is refused.
FileWriting appendToFile(const QString& path, const QByteArray& bytes, QString& description);

}  // namespace qoz::text
