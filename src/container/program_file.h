#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace qoz::container {

// The largest program file that is read. A program is text written by
// hand; the limit keeps a device or a huge file from filling the memory.
inline constexpr qint64 MaxProgramFileSize = qint64(256) << 20;

// How reading a program file ended.
enum class ProgramFileRead {
    Read,
    NotFound,    // no such file, or a folder
    Unreadable,  // there, but it cannot be opened or read
    NotRegular,  // a named pipe, a device or a socket
    TooLarge,    // larger than MaxProgramFileSize
};

// Turns the bytes of a program file into program text: UTF-8 (with or
// without a byte-order mark) when the bytes are valid UTF-8, otherwise code
// page 932. Every line end (CR LF, LF or a lone CR) becomes CR LF.
QString decodeProgramText(const QByteArray& bytes);

// The bytes of a program file, at most MaxProgramFileSize of them. Only a
// regular file is read: a named pipe may have no writer and a device no end.
ProgramFileRead readProgramBytes(const QString& fileName, QByteArray& bytes);

// Reads and decodes a program file.
ProgramFileRead readProgramFile(const QString& fileName, QString& text);

}  // namespace qoz::container
