#pragma once

#include <QImage>
#include <QRect>

// Copying a rectangle of one image onto another through a ternary raster
// operation: the operation's code (bits 16–23 of the 32-bit value programs
// write, 0xCC0020 a plain copy) is a truth table over the bits of the
// pattern (P), the source (S) and the destination (D); bit P·4 + S·2 + D of
// the code is the result for that combination. Every one of the 256 codes
// is applied exactly to the 24 colour bits of each pixel.
namespace qoz::graphics {

// The table byte of a raster-operation value (0xCC0020 → 0xCC).
quint8 RasterCode(quint32 operation);

// One pixel's colour bits through the table `code`.
quint32 ApplyRasterCode(quint8 code, quint32 pattern, quint32 source, quint32 destination);

// `sourceRect` of `source` onto `destinationRect` of `destination`
// (Format_RGB32), each clamped to its image; sizes that differ stretch the
// source by the nearest pixel. An empty source or destination does nothing.
// The source may be the destination itself. Returns the destination pixels
// changed.
QRect CopyWithRaster(const QImage& source, const QRect& sourceRect, QImage& destination, const QRect& destinationRect,
                     quint8 code, QRgb pattern);

// `source` stretched (nearest pixel) onto the whole of `destination`,
// leaving the destination as it is wherever the source has the colour
// `transparent`.
void CopyTransparent(const QImage& source, QImage& destination, const QRect& destinationRect, QRgb transparent);

}  // namespace qoz::graphics
