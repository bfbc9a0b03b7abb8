/*
 * Writes each byte as its unsigned decimal value, with commas between. The exact length is counted
 * first, so the text is allocated once and filled in place.
 */
#include "functions/byte_list.h"

namespace qoz::functions {

namespace {

qsizetype digitsOf(unsigned char value)
{
    return value >= 100 ? 3 : value >= 10 ? 2 : 1;
}

}  // namespace

QString ByteListOf(const QByteArray& bytes)
{
    if (bytes.isEmpty()) return QString();
    // For example, bytes 72 and 105 count 1 comma plus 2 and 3 digits, which is 6 characters for
    // "72,105". The writes below must fill exactly this many.
    qsizetype length = bytes.size() - 1;  // the commas
    for (const char b : bytes) length += digitsOf(static_cast<unsigned char>(b));
    QString text(length, Qt::Uninitialized);
    QChar* out = text.data();
    bool first = true;
    for (const char b : bytes) {
        if (!first) *out++ = u',';
        first = false;
        const unsigned char value = static_cast<unsigned char>(b);
        if (value >= 100) *out++ = QChar(u'0' + value / 100);
        if (value >= 10) *out++ = QChar(u'0' + value / 10 % 10);
        *out++ = QChar(u'0' + value % 10);
    }
    return text;
}

}  // namespace qoz::functions
