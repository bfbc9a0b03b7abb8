/*
 * Fills the 4-connected region of the seed pixel's colour, within both the image and the bounds,
 * with a new colour, working in rows. Each seed taken from a stack widens to the longest matching
 * run on its row, paints it, and pushes seeds for the rows above and below. Only 32-bit images are
 * filled, and the result is the bounding rectangle of what was painted.
 */
#include "graphics/flood_fill.h"

#include <vector>

namespace qoz::graphics {

QRect FloodFill(QImage& image, const QRect& bounds, QPoint seed, QRgb colour)
{
    const QRect area = bounds.intersected(image.rect());
    if (!area.contains(seed) || image.depth() != 32) return {};
    // RGB32 keeps 0xFF in the unused top byte; compare as the image stores.
    const QRgb fill = colour | 0xFF000000u;
    const QRgb old = image.pixel(seed) | 0xFF000000u;
    // Without this return, painted pixels would still match and the loop would never end.
    if (old == fill) return {};
    auto line = [&image](int y) { return reinterpret_cast<QRgb*>(image.scanLine(y)); };
    auto matches = [old](QRgb pixel) { return (pixel | 0xFF000000u) == old; };

    QRect painted;
    std::vector<QPoint> seeds{seed};
    while (!seeds.empty()) {
        const QPoint at = seeds.back();
        seeds.pop_back();
        QRgb* row = line(at.y());
        // A seed may lie in a run that an earlier span has already painted.
        if (!matches(row[at.x()])) continue;
        int left = at.x();
        int right = at.x();
        while (left > area.left() && matches(row[left - 1])) --left;
        while (right < area.right() && matches(row[right + 1])) ++right;
        for (int x = left; x <= right; ++x) row[x] = fill;
        painted |= QRect(left, at.y(), right - left + 1, 1);
        // One seed per run of matching pixels above and below the span.
        for (int y : {at.y() - 1, at.y() + 1}) {
            if (y < area.top() || y > area.bottom()) continue;
            const QRgb* next = line(y);
            bool inRun = false;
            for (int x = left; x <= right; ++x) {
                const bool match = matches(next[x]);
                if (match && !inRun) seeds.emplace_back(x, y);
                inRun = match;
            }
        }
    }
    // The result is the union of the spans: for example, a run from 2 to 4 on row 5 and a run at 3
    // on row 6 give QRect(2, 5, 3, 2).
    return painted;
}

}  // namespace qoz::graphics
