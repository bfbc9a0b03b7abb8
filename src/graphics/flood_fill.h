#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

// 塗れ: fills the region of the seed pixel's colour that the seed belongs to
// (the pixels of exactly that colour joined to it across sides), never
// leaving `bounds`. Spans are kept on a stack of our own, so a region of any
// size and shape is filled without recursion. Returns the rectangle painted
// (empty when nothing changed: a seed outside, or the colour already there).
namespace qoz::graphics {

QRect FloodFill(QImage& image, const QRect& bounds, QPoint seed, QRgb colour);

}  // namespace qoz::graphics
