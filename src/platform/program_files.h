#pragma once

#include <QByteArray>
#include <QString>

// Files a program names: their paths and their bytes.
namespace qoz::platform {

// A path as a program writes it, for the file system: "/" separates
// folders, and a "\" (the separator programs were written with) becomes "/".
// Nothing else is changed: names are used as given.
QString localPathOf(const QString& programPath);

enum class FileReading {
    Read,
    NotFound,    // no such file, or a folder
    Unreadable,  // there, but it cannot be opened or read
};

// Every byte of the file.
FileReading readWholeFile(const QString& path, QByteArray& bytes);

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
// write leaves an old file as it was and creates nothing.
FileWriting writeWholeFile(const QString& path, const QByteArray& bytes, QString& description);

// Adds the bytes at the end of the file, creating it when it is missing.
FileWriting appendToFile(const QString& path, const QByteArray& bytes, QString& description);

}  // namespace qoz::platform
