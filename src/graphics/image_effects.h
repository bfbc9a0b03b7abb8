#pragma once

#include <QImage>
#include <QRect>

#include <functional>

// The colour effects and geometric changes of pictures, on Format_RGB32
// images in place. Each works on scan lines, never pixel by pixel through
// QImage's accessors, and a large image is shared out in bands of rows
// among the processor's cores. A region is clamped to the image first; an
// empty one changes nothing.
namespace qoz::graphics {

// Runs `work(firstRow, endRow)` over the rows [first, end), in bands on
// several threads when `pixels` (the work's size) is large enough to pay
// for them.
void ForEachBand(int first, int end, qint64 pixels, const std::function<void(int, int)>& work);

// Exact: every channel c becomes 255 − c.
void InvertColours(QImage& image, const QRect& region);
// Exact mirrors of the region: left to right, top to bottom, and both (a
// half turn).
void MirrorLeftRight(QImage& image, const QRect& region);
void MirrorTopBottom(QImage& image, const QRect& region);
void HalfTurn(QImage& image, const QRect& region);

// Grey: R = G = B = the luma (299 R + 587 G + 114 B) / 1000, rounded.
void Greyscale(QImage& image, const QRect& region);
// The luma, warmed towards brown.
void Sepia(QImage& image, const QRect& region);
// Every channel above the middle is turned over (c > 127 becomes 255 − c).
void Solarise(QImage& image, const QRect& region);
// Grey relief: 128 plus the luma's step from the upper-left neighbour to
// the lower-right one.
void Emboss(QImage& image, const QRect& region);
// Each channel: five times itself less its four neighbours.
void Sharpen(QImage& image, const QRect& region);
// The 3 × 3 binomial kernel (1 2 1 by 1 2 1, over 16), as two passes.
void Blur(QImage& image, const QRect& region);
// Squares of `cell` pixels from the region's top-left corner, each the
// average of its pixels; a cell below 1 is 1.
void Mosaic(QImage& image, const QRect& region, int cell);
// Channels pushed from or towards the middle grey: c' = 128 + (c − 128) ·
// (100 + strength) / 100, clamped; −100 makes everything grey.
void Contrast(QImage& image, const QRect& region, int strength);

// The image turned `degrees` clockwise about its centre, same size, nearest
// pixel; what comes from outside it is `background`.
QImage Rotated(const QImage& image, double degrees, QRgb background);
// first · (100 − rate)% + second · rate% into `target` where all three
// overlap; the rate is clamped to 0–100.
void Blend(const QImage& first, const QImage& second, QImage& target, int rate);
// Directions of Gradient.
enum class GradientDirection { Vertical = 0, Horizontal = 1, Diagonal = 2 };
// From `from` to `to`: left to right (Horizontal), top to bottom
// (Vertical), or from the top-left corner to the bottom-right (Diagonal).
void Gradient(QImage& image, const QRect& region, QRgb from, QRgb to, GradientDirection direction);

}  // namespace qoz::graphics
