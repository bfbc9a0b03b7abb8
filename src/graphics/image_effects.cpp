/*
 * Pixel effects on RGB32 images, limited to a rectangle clipped to the image, along with rotation,
 * blending and gradients. Most effects first convert the image and clip their region through
 * prepared(), then split the rows into bands that ForEachBand may run on up to eight threads, each
 * band writing only its own rows. Neighbourhood filters read from a RegionCopy taken before any
 * write, so no band sees another's output, and pixels beyond the region repeat its edge. Blur
 * keeps its horizontal sums in a separate buffer for the same reason.
 */
#include "graphics/image_effects.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

namespace qoz::graphics {

namespace {

// Below this many pixels a thread costs more than it saves.
constexpr qint64 ThreadedPixels = 1 << 17;

QRgb* row(QImage& image, int y)
{
    // The cast holds only for 32-bit formats; each caller works on RGB32 images.
    return reinterpret_cast<QRgb*>(image.scanLine(y));
}

const QRgb* constRow(const QImage& image, int y)
{
    return reinterpret_cast<const QRgb*>(image.constScanLine(y));
}

int clampChannel(int value)
{
    return std::clamp(value, 0, 255);
}

int luma(QRgb pixel)
{
    // Integer weights out of 1000, with +500 to round: pure red 255 gives (299·255 + 500) / 1000 =
    // 76.
    return (299 * qRed(pixel) + 587 * qGreen(pixel) + 114 * qBlue(pixel) + 500) / 1000;
}

// The region within the image, and the image in the format the effects read.
QRect prepared(QImage& image, const QRect& region)
{
    // The conversion replaces the caller's image, so an image with alpha loses it for good.
    if (image.format() != QImage::Format_RGB32) image = image.convertToFormat(QImage::Format_RGB32);
    // normalized lets a region given with a negative width or height still count.
    return region.normalized().intersected(image.rect());
}

// Each pixel of the region through `change`.
template <class Change>
void eachPixel(QImage& image, const QRect& region, Change change)
{
    const QRect area = prepared(image, region);
    if (area.isEmpty()) return;
    // Bands split the region's rows, and the pixel count decides whether threads are used at all.
    ForEachBand(area.top(), area.bottom() + 1, qint64(area.width()) * area.height(), [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            QRgb* line = row(image, y);
            // Each pixel is changed in place from its own value only, so the bands need no copy.
            for (int x = area.left(); x <= area.right(); ++x) line[x] = change(line[x]);
        }
    });
}

// A copy of the region's pixels whose reads outside it take the nearest
// pixel of its edge: the neighbourhood filters see no other part.
class RegionCopy {
public:
    RegionCopy(const QImage& image, const QRect& area)
        : left_(area.left()),
          top_(area.top()),
          width_(area.width()),
          height_(area.height()),
          pixels_(size_t(width_) * size_t(height_))
    {
        // The copy is taken before any band writes, so reads see the region's untouched pixels.
        for (int y = 0; y < height_; ++y)
            std::copy_n(constRow(image, top_ + y) + left_, width_, pixels_.begin() + qsizetype(y) * width_);
    }
    // (x, y) in the image's coordinates.
    QRgb at(int x, int y) const
    {
        // Clamping repeats the region's edge: with the region's left at 10, at(9, y) reads the
        // pixel at x 10.
        x = std::clamp(x - left_, 0, width_ - 1);
        y = std::clamp(y - top_, 0, height_ - 1);
        return pixels_[size_t(y) * size_t(width_) + size_t(x)];
    }

private:
    // The region's origin and size in image coordinates; pixels_ holds its rows back to back.
    int left_, top_, width_, height_;
    std::vector<QRgb> pixels_;
};

}  // namespace

void ForEachBand(int first, int end, qint64 pixels, const std::function<void(int, int)>& work)
{
    const int rows = end - first;
    // Between 1 and 8 cores; a hardware_concurrency of 0 becomes 1.
    const int cores = int(std::min(8u, std::max(1u, std::thread::hardware_concurrency())));
    // The calling thread does all the work when there are fewer than two rows per core, fewer than
    // ThreadedPixels pixels, or a single core; an empty range does nothing.
    if (rows < 2 * cores || pixels < ThreadedPixels || cores < 2) {
        if (rows > 0) work(first, end);
        return;
    }
    std::vector<std::thread> threads;
    // Ceiling division: 100 rows on 8 cores gives bands of 13, seven of them full and a last band
    // of 9 rows starting at row 91.
    const int band = (rows + cores - 1) / cores;
    for (int from = first + band; from < end; from += band)
        threads.emplace_back(work, from, std::min(end, from + band));
    // The caller does the first band itself and then waits for the rest. Work is therefore called
    // from several threads at once and must touch only its own rows.
    work(first, std::min(end, first + band));
    for (std::thread& thread : threads) thread.join();
}

void InvertColours(QImage& image, const QRect& region)
{
    // XOR flips the three colour bytes and keeps alpha: 0xFF102030 becomes 0xFFEFDFCF.
    eachPixel(image, region, [](QRgb pixel) { return pixel ^ 0x00FFFFFFu; });
}

void MirrorLeftRight(QImage& image, const QRect& region)
{
    const QRect area = prepared(image, region);
    if (area.isEmpty()) return;
    ForEachBand(area.top(), area.bottom() + 1, qint64(area.width()) * area.height(), [&](int first, int end) {
        // Each row is reversed only within the region; rows are independent, so the bands need no
        // copy.
        for (int y = first; y < end; ++y) std::reverse(row(image, y) + area.left(), row(image, y) + area.right() + 1);
    });
}

void MirrorTopBottom(QImage& image, const QRect& region)
{
    const QRect area = prepared(image, region);
    // This runs on one thread, swapping rows from the outside in; the middle row of an odd height
    // stays put. An empty area skips the loop because its bottom lies above its top.
    for (int top = area.top(), bottom = area.bottom(); top < bottom; ++top, --bottom)
        std::swap_ranges(
            row(image, top) + area.left(), row(image, top) + area.right() + 1, row(image, bottom) + area.left());
}

void HalfTurn(QImage& image, const QRect& region)
{
    // Two mirrors make a half turn; their order does not change the result.
    MirrorTopBottom(image, region);
    MirrorLeftRight(image, region);
}

void Greyscale(QImage& image, const QRect& region)
{
    eachPixel(image, region, [](QRgb pixel) {
        const int grey = luma(pixel);
        return qRgb(grey, grey, grey);
    });
}

void Sepia(QImage& image, const QRect& region)
{
    eachPixel(image, region, [](QRgb pixel) {
        const int grey = luma(pixel);
        // Grey 240 gives (255, 255, 220) after clamping.
        return qRgb(clampChannel(grey + 40), clampChannel(grey + 20), clampChannel(grey - 20));
    });
}

void Solarise(QImage& image, const QRect& region)
{
    eachPixel(image, region, [](QRgb pixel) {
        // Values above 127 are mirrored: 200 becomes 55, while 127 stays.
        const auto turn = [](int c) { return c > 127 ? 255 - c : c; };
        return qRgb(turn(qRed(pixel)), turn(qGreen(pixel)), turn(qBlue(pixel)));
    });
}

void Contrast(QImage& image, const QRect& region, int strength)
{
    // One table for the 256 values of a channel.
    int table[256];
    // Values stretch around 128: strength 50 maps 200 to 128 + 72·150/100 = 236. Strength −100
    // makes every value 128, and the division rounds toward zero.
    for (int c = 0; c < 256; ++c) table[c] = clampChannel(128 + (c - 128) * (100 + strength) / 100);
    eachPixel(
        image, region, [&](QRgb pixel) { return qRgb(table[qRed(pixel)], table[qGreen(pixel)], table[qBlue(pixel)]); });
}

void Emboss(QImage& image, const QRect& region)
{
    const QRect area = prepared(image, region);
    if (area.isEmpty()) return;
    const RegionCopy source(image, area);
    ForEachBand(area.top(), area.bottom() + 1, qint64(area.width()) * area.height(), [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            QRgb* line = row(image, y);
            for (int x = area.left(); x <= area.right(); ++x) {
                // The grey comes from the lower-right neighbour's luma minus the upper-left's,
                // offset to 128, so a flat area becomes grey 128.
                const int grey = clampChannel(128 + luma(source.at(x + 1, y + 1)) - luma(source.at(x - 1, y - 1)));
                line[x] = qRgb(grey, grey, grey);
            }
        }
    });
}

void Sharpen(QImage& image, const QRect& region)
{
    const QRect area = prepared(image, region);
    if (area.isEmpty()) return;
    const RegionCopy source(image, area);
    ForEachBand(area.top(), area.bottom() + 1, qint64(area.width()) * area.height(), [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            QRgb* line = row(image, y);
            for (int x = area.left(); x <= area.right(); ++x) {
                // A neighbour outside the region repeats its edge pixel, so at a border that term
                // equals the pixel itself.
                const QRgb c = source.at(x, y), l = source.at(x - 1, y), r = source.at(x + 1, y),
                           u = source.at(x, y - 1), d = source.at(x, y + 1);
                const auto mix = [&](int (*channel)(QRgb)) {
                    // The weights 5 and four −1s sum to 1, so a flat colour is kept.
                    return clampChannel(5 * channel(c) - channel(l) - channel(r) - channel(u) - channel(d));
                };
                line[x] = qRgb(mix(qRed), mix(qGreen), mix(qBlue));
            }
        }
    });
}

void Blur(QImage& image, const QRect& region)
{
    const QRect area = prepared(image, region);
    if (area.isEmpty()) return;
    const int width = area.width(), height = area.height();
    // The horizontal pass keeps each channel times 4 in a word of its own.
    std::vector<quint32> across(size_t(width) * size_t(height) * 3);
    const qint64 pixels = qint64(width) * height;
    // First pass: a 1-2-1 sum across each row, with the row's ends repeating the edge pixel.
    ForEachBand(0, height, pixels, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            const QRgb* line = constRow(image, area.top() + y) + area.left();
            quint32* out = across.data() + size_t(y) * size_t(width) * 3;
            for (int x = 0; x < width; ++x) {
                const QRgb l = line[std::max(x - 1, 0)], c = line[x], r = line[std::min(x + 1, width - 1)];
                // Each sum is at most 4·255 = 1020.
                out[3 * x] = quint32(qRed(l) + 2 * qRed(c) + qRed(r));
                out[3 * x + 1] = quint32(qGreen(l) + 2 * qGreen(c) + qGreen(r));
                out[3 * x + 2] = quint32(qBlue(l) + 2 * qBlue(c) + qBlue(r));
            }
        }
    });
    // The second pass starts only once every band of the first has joined, since it reads the rows
    // above and below.
    ForEachBand(0, height, pixels, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            const quint32* up = across.data() + size_t(std::max(y - 1, 0)) * size_t(width) * 3;
            const quint32* here = across.data() + size_t(y) * size_t(width) * 3;
            const quint32* down = across.data() + size_t(std::min(y + 1, height - 1)) * size_t(width) * 3;
            QRgb* line = row(image, area.top() + y) + area.left();
            for (int x = 0; x < width; ++x) {
                const auto mix = [&](int k) {
                    // The vertical 1-2-1 over the horizontal sums makes a 3×3 kernel totalling 16,
                    // and +8 rounds: a flat 100 gives (1600 + 8) / 16 = 100.
                    return int((up[3 * x + k] + 2 * here[3 * x + k] + down[3 * x + k] + 8) / 16);
                };
                line[x] = qRgb(mix(0), mix(1), mix(2));
            }
        }
    });
}

void Mosaic(QImage& image, const QRect& region, int cell)
{
    const QRect area = prepared(image, region);
    if (area.isEmpty()) return;
    // A cell of 0 or less becomes 1, which leaves every pixel as it was.
    cell = std::max(cell, 1);
    // Bands are rows of cells, so no cell is split between threads: a height of 25 with cell 10
    // gives 3 cell rows, the last 5 pixels tall.
    const int cellRows = (area.height() + cell - 1) / cell;
    ForEachBand(0, cellRows, qint64(area.width()) * area.height(), [&](int first, int end) {
        for (int cellRow = first; cellRow < end; ++cellRow) {
            const int top = area.top() + cellRow * cell, bottom = std::min(top + cell, area.bottom() + 1);
            for (int left = area.left(); left <= area.right(); left += cell) {
                const int right = std::min(left + cell, area.right() + 1);
                quint64 red = 0, green = 0, blue = 0;
                for (int y = top; y < bottom; ++y) {
                    const QRgb* line = constRow(image, y);
                    for (int x = left; x < right; ++x) {
                        red += quint64(qRed(line[x]));
                        green += quint64(qGreen(line[x]));
                        blue += quint64(qBlue(line[x]));
                    }
                }
                const quint64 count = quint64(bottom - top) * quint64(right - left);
                const QRgb average = qRgb(
                    int((red + count / 2) / count), int((green + count / 2) / count), int((blue + count / 2) / count));
                for (int y = top; y < bottom; ++y) std::fill(row(image, y) + left, row(image, y) + right, average);
            }
        }
    });
}

QImage Rotated(const QImage& source, double degrees, QRgb background)
{
    // This works on a converted copy, so the source is untouched. The result keeps the source
    // size, so the turned corners are cut off.
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    QImage turned(image.size(), QImage::Format_RGB32);
    const double radians = degrees * 3.14159265358979323846 / 180;
    const double cosine = std::cos(radians), sine = std::sin(radians);
    // The centre lies between pixel centres: a width of 4 gives cx 1.5.
    const double cx = (image.width() - 1) / 2.0, cy = (image.height() - 1) / 2.0;
    const int width = image.width(), height = image.height();
    ForEachBand(0, height, qint64(width) * height, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            QRgb* line = row(turned, y);
            // The point of the source each pixel comes from: the inverse turn.
            const double dy = y - cy;
            for (int x = 0; x < width; ++x) {
                const double dx = x - cx;
                // Each output pixel takes the nearest source pixel under the inverse turn, so the
                // result has no gaps.
                const int sx = int(std::lround(cx + dx * cosine + dy * sine));
                const int sy = int(std::lround(cy - dx * sine + dy * cosine));
                // Pixels that map outside the source take the background, made opaque.
                line[x] = sx >= 0 && sy >= 0 && sx < width && sy < height ? constRow(image, sy)[sx]
                                                                          : (background | 0xFF000000u);
            }
        }
    });
    return turned;
}

void Blend(const QImage& first, const QImage& second, QImage& target, int rate)
{
    // Only pixels inside both sources and the target are written, after the target is converted to
    // RGB32.
    const QRect area = prepared(target, first.rect().intersected(second.rect()));
    if (area.isEmpty()) return;
    const QImage a = first.convertToFormat(QImage::Format_RGB32), b = second.convertToFormat(QImage::Format_RGB32);
    // Rate 0 gives the first image and 100 the second; 30 mixes 200 and 100 into (200·70 + 100·30
    // + 50) / 100 = 170.
    const int weight = std::clamp(rate, 0, 100);
    ForEachBand(area.top(), area.bottom() + 1, qint64(area.width()) * area.height(), [&](int top, int end) {
        for (int y = top; y < end; ++y) {
            const QRgb *p = constRow(a, y), *q = constRow(b, y);
            QRgb* out = row(target, y);
            for (int x = area.left(); x <= area.right(); ++x) {
                const auto mix = [&](int (*channel)(QRgb)) {
                    return (channel(p[x]) * (100 - weight) + channel(q[x]) * weight + 50) / 100;
                };
                out[x] = qRgb(mix(qRed), mix(qGreen), mix(qBlue));
            }
        }
    });
}

void Gradient(QImage& image, const QRect& region, QRgb from, QRgb to, GradientDirection direction)
{
    const QRect area = prepared(image, region);
    if (area.isEmpty()) return;
    // Steps along the way, the last step reaching `to` exactly.
    const int steps = direction == GradientDirection::Horizontal ? area.width() - 1
                      : direction == GradientDirection::Vertical ? area.height() - 1
                                                                 : area.width() + area.height() - 2;
    // With 0 steps the loop below is skipped, so a region one pixel along the way takes only
    // `from`, made opaque.
    std::vector<QRgb> colours(size_t(std::max(steps, 0)) + 1, from | 0xFF000000u);
    for (int step = 0; step <= steps && steps > 0; ++step) {
        const auto mix = [&](int (*channel)(QRgb)) {
            // Adding steps/2 rounds: red going from 0 to 255 over 4 steps gives (255 + 2) / 4 = 64
            // at step 1.
            return (channel(from) * (steps - step) + channel(to) * step + steps / 2) / steps;
        };
        colours[size_t(step)] = qRgb(mix(qRed), mix(qGreen), mix(qBlue));
    }
    ForEachBand(area.top(), area.bottom() + 1, qint64(area.width()) * area.height(), [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            QRgb* line = row(image, y);
            for (int x = area.left(); x <= area.right(); ++x) {
                const int along = direction == GradientDirection::Horizontal ? x - area.left()
                                  : direction == GradientDirection::Vertical ? y - area.top()
                                                                             : x - area.left() + y - area.top();
                // along runs from 0 to steps, so it indexes colours directly.
                line[x] = colours[size_t(along)];
            }
        }
    });
}

}  // namespace qoz::graphics
