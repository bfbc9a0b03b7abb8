#pragma once

#include <QByteArray>
#include <QString>

namespace qoz::container {

// Turns the bytes of a program file into program text: UTF-8 (with or
// without a byte-order mark) when the bytes are valid UTF-8, otherwise code
// page 932. Every line end (CR LF, LF or a lone CR) becomes CR LF.
QString decodeProgramText(const QByteArray& bytes);

// Reads and decodes a program file. Returns false when it cannot be read.
bool readProgramFile(const QString& fileName, QString& text);

}  // namespace qoz::container
