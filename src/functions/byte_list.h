#pragma once

#include <QByteArray>
#include <QString>

namespace qoz::functions {

// Bytes as the text programs read them: decimal values joined by commas
// ("72,105"). The text is sized once and filled in place, so a large file
// costs the text's own memory and no more.
QString ByteListOf(const QByteArray& bytes);

}  // namespace qoz::functions
