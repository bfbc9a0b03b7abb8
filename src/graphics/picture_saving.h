#pragma once

#include "interpreter/handler.h"

#include <QImage>
#include <QString>

// 保存 of a picture: the file's extension chooses the format.
namespace qoz::graphics {

// Writes `picture` to `path` (as the program wrote it): ".png" as PNG,
// ".jpg" and ".jpeg" as JPEG at the quality of JPEG圧縮率 (0 means 50, and
// becomes 50) with a progressive scan when JPEGプログレッシブ is on, every
// other extension as a bitmap. A quality no JPEG can have (below 0 or above
// 255) writes nothing. Returns whether a file was written.
bool SavePictureFile(interpreter::HandlerContext& context, const QImage& picture, const QString& path);

}  // namespace qoz::graphics
