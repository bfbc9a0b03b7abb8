#pragma once

#include <QByteArray>
#include <QImage>

// The icons inside a program file (.exe, .dll, .cpl: the Portable Executable
// format): its resource tree is read by our own small reader, which checks
// every offset against the file before it reads, so a damaged or hostile
// file gives no icon rather than a read beyond its end.
namespace qoz::objects {

// The picture of icon group `index` among the file's icon groups (0 the
// first; a negative index names the group by its resource number −index):
// the 16 × 16 picture for `small`, else the 32 × 32 one (the group's
// nearest size when it has not that one). A null image when the bytes are
// no PE file or hold no such icon.
QImage ExecutableIcon(const QByteArray& file, int index, bool small);

}  // namespace qoz::objects
