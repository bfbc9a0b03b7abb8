/*
 * Implements the raster-operation copy and the colour-keyed copy on Format_RGB32 images. Both
 * clamp the destination rectangle to the image, map each destination column and row to a source
 * index with sampling, then fill destination rows in bands through ForEachBand, each band writing
 * only its own rows.
 */
#include "graphics/raster_operations.h"

#include "graphics/image_effects.h"

#include <vector>

namespace qoz::graphics {

namespace {

constexpr quint32 ColourBits = 0x00FFFFFFu;

// Where each destination column or row takes its source from: the nearest
// pixel, whole factors mapping exactly. `offset` is how far the clamped
// destination begins inside the one asked for.
std::vector<int> sampling(int destinationLength, int sourceLength, int sourceStart, int wantedLength, int offset)
{
    // Index i maps to (i + offset) · sourceLength / wantedLength, computed in 64 bits; a 2-pixel
    // source wanted 4 wide gives 0, 0, 1, 1, and with offset 1 and 3 destination pixels gives 0,
    // 1, 1.
    std::vector<int> from(static_cast<size_t>(destinationLength));
    for (int i = 0; i < destinationLength; ++i)
        from[size_t(i)] = sourceStart + int(qint64(i + offset) * sourceLength / wantedLength);
    return from;
}

}  // namespace

quint8 RasterCode(quint32 operation)
{
    return quint8((operation >> 16) & 0xFF);
}

quint32 ApplyRasterCode(quint8 code, quint32 pattern, quint32 source, quint32 destination)
{
    // Each set bit i of the code adds the minterm where P, S and D equal bits 2, 1 and 0 of i,
    // over all bits at once. For 0xCC, bits 2, 3, 6 and 7 are set, each with S true, so the union
    // is exactly S.
    quint32 result = 0;
    for (int i = 0; i < 8; ++i) {
        if (!((code >> i) & 1)) continue;
        result |= ((i & 4) ? pattern : ~pattern) & ((i & 2) ? source : ~source)
                  & ((i & 1) ? destination : ~destination);
    }
    return result & ColourBits;
}

QRect CopyWithRaster(const QImage& sourceImage, const QRect& sourceRect, QImage& destination,
                     const QRect& destinationRect, quint8 code, QRgb pattern)
{
    // A non-RGB32 destination is replaced by a converted image, so the scan-line writes below can
    // take four bytes per pixel.
    if (destination.format() != QImage::Format_RGB32) destination = destination.convertToFormat(QImage::Format_RGB32);
    const QRect from = sourceRect.normalized().intersected(sourceImage.rect());
    const QRect wanted = destinationRect.normalized();
    if (from.isEmpty() || wanted.isEmpty()) return {};
    const QRect to = wanted.intersected(destination.rect());
    if (to.isEmpty()) return {};
    // A copy first: the source may be the destination.
    const QImage source = sourceImage.copy(from).convertToFormat(QImage::Format_RGB32);
    // The source copy already begins at from's corner, hence a start of 0; the offset keeps the
    // stretch aligned when wanted begins outside the image.
    const std::vector<int> columns = sampling(to.width(), from.width(), 0, wanted.width(), to.left() - wanted.left());
    const std::vector<int> rows = sampling(to.height(), from.height(), 0, wanted.height(), to.top() - wanted.top());
    const quint32 p = pattern & ColourBits;
    ForEachBand(0, to.height(), qint64(to.width()) * to.height(), [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(rows[size_t(y)]));
            auto* out = reinterpret_cast<QRgb*>(destination.scanLine(to.top() + y)) + to.left();
            // Plain copy: the sampled source pixel is taken whole, skipping the truth-table loop.
            if (code == 0xCC) {
                for (int x = 0; x < to.width(); ++x) out[x] = in[columns[size_t(x)]];
                continue;
            }
            for (int x = 0; x < to.width(); ++x)
                out[x] = 0xFF000000u | ApplyRasterCode(code, p, in[columns[size_t(x)]], out[x]);
        }
    });
    return to;
}

void CopyTransparent(const QImage& sourceImage, QImage& destination, const QRect& destinationRect, QRgb transparent)
{
    if (destination.format() != QImage::Format_RGB32) destination = destination.convertToFormat(QImage::Format_RGB32);
    const QRect wanted = destinationRect.normalized();
    const QRect to = wanted.intersected(destination.rect());
    if (sourceImage.isNull() || to.isEmpty()) return;
    const QImage source = sourceImage.convertToFormat(QImage::Format_RGB32);
    const std::vector<int> columns = sampling(to.width(), source.width(), 0, wanted.width(), to.left() - wanted.left());
    const std::vector<int> rows = sampling(to.height(), source.height(), 0, wanted.height(), to.top() - wanted.top());
    // Only colour bits are compared, so the alpha byte of transparent plays no part in matching.
    const quint32 key = transparent & ColourBits;
    ForEachBand(0, to.height(), qint64(to.width()) * to.height(), [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(rows[size_t(y)]));
            auto* out = reinterpret_cast<QRgb*>(destination.scanLine(to.top() + y)) + to.left();
            for (int x = 0; x < to.width(); ++x) {
                const QRgb pixel = in[columns[size_t(x)]];
                if ((pixel & ColourBits) != key) out[x] = pixel | 0xFF000000u;
            }
        }
    });
}

}  // namespace qoz::graphics
