/*
 * Saves a picture to the context's absolute form of the path, choosing PNG, JPEG or bitmap from
 * the lower-cased extension.
 */
#include "graphics/picture_saving.h"

#include <QFileInfo>
#include <QImageWriter>

namespace qoz::graphics {

bool SavePictureFile(interpreter::HandlerContext& context, const QImage& picture, const QString& path)
{
    if (picture.isNull()) return false;
    const QString file = context.absolutePath(path);
    const QString extension = QFileInfo(file).suffix().toLower();
    QImageWriter writer(file);
    if (extension == u"png") {
        context.processEvents();
        writer.setFormat("png");
    } else if (extension == u"jpg" || extension == u"jpeg") {
        context.processEvents();
        qint16& quality = context.settings().jpegQuality;
        // A zero quality is written back into the settings as 50, so later saves see 50; qualities
        // 101 to 255 save at 100.
        if (quality == 0) quality = 50;
        if (quality < 0 || quality > 255) return false;
        writer.setFormat("jpeg");
        writer.setQuality(std::min<int>(quality, 100));
        writer.setProgressiveScanWrite(context.settings().jpegProgressive);
    } else {
        writer.setFormat("bmp");
    }
    return writer.write(picture.convertToFormat(QImage::Format_RGB32));
}

}  // namespace qoz::graphics
