#pragma once

#include <QByteArray>
#include <QString>

// Code page 932 (Japanese Shift-JIS as Windows writes it), both ways.
// 0x5C stays "\" and 0x7E stays "~".
namespace qoz::text {

// Decodes CP932 bytes; an undecodable byte becomes U+FFFD and the rest is kept.
QString fromCodePage932(const QByteArray& bytes);

// Encodes to CP932; a character that has no code becomes "?".
QByteArray toCodePage932(const QString& text);

// True when the bytes are well-formed UTF-8.
bool isValidUtf8(const QByteArray& bytes);

}  // namespace qoz::text
