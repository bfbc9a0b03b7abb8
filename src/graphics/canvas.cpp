#include "graphics/canvas.h"

#include "objects/system_colours.h"

#include <algorithm>
#include <array>

namespace qoz::graphics {

namespace {

// The sixteen raster operations of 描画モード (1 to 16) as QPainter's:
// the pen is the source, the image the destination. 11 leaves the image
// alone and 13 copies the pen.
constexpr std::array<QPainter::CompositionMode, 16> DrawModes = {
    QPainter::RasterOp_ClearDestination,            // 1 black
    QPainter::RasterOp_NotSourceAndNotDestination,  // 2 not (pen or image)
    QPainter::RasterOp_NotSourceAndDestination,     // 3 image and not pen
    QPainter::RasterOp_NotSource,                   // 4 not pen
    QPainter::RasterOp_SourceAndNotDestination,     // 5 pen and not image
    QPainter::RasterOp_NotDestination,              // 6 not image
    QPainter::RasterOp_SourceXorDestination,        // 7 pen xor image
    QPainter::RasterOp_NotSourceOrNotDestination,   // 8 not (pen and image)
    QPainter::RasterOp_SourceAndDestination,        // 9 pen and image
    QPainter::RasterOp_NotSourceXorDestination,     // 10 not (pen xor image)
    QPainter::CompositionMode_Destination,          // 11 nothing
    QPainter::RasterOp_NotSourceOrDestination,      // 12 image or not pen
    QPainter::CompositionMode_SourceOver,           // 13 the pen
    QPainter::RasterOp_SourceOrNotDestination,      // 14 pen or not image
    QPainter::RasterOp_SourceOrDestination,         // 15 pen or image
    QPainter::RasterOp_SetDestination,              // 16 white
};

// 描画スタイル: 0 solid, 1 dashes, 2 dots, 3 dash-dot, 4 dash-dot-dot,
// 5 transparent, 6 solid inside.
Qt::PenStyle penStyle(int style)
{
    constexpr std::array<Qt::PenStyle, 7> Styles = {
        Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine, Qt::NoPen, Qt::SolidLine};
    return style >= 0 && style < int(Styles.size()) ? Styles[size_t(style)] : Qt::SolidLine;
}

}  // namespace

QColor PaintColour(quint32 colour)
{
    return objects::colourFromValue(colour);
}

Canvas::Canvas(objects::DrawingSurface& surface, quint32 penColour, bool locked)
    : surface_(&surface), width_(surface.settings.lineWidth), locked_(locked)
{
    painter_ = &own_.emplace(&surface.image());
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::SmoothPixmapTransform, false);
    const int mode = surface.settings.drawMode;
    if (mode >= 1 && mode <= 16) painter_->setCompositionMode(DrawModes[size_t(mode - 1)]);
    nothing_ = mode == 11;
    setPen(surface.settings, penColour);
}

Canvas::Canvas(QPainter& page, const objects::DrawingSettings& settings, quint32 penColour)
    : painter_(&page), width_(settings.lineWidth), locked_(true)
{
    painter_->save();
    setPen(settings, penColour);
    // On paper a line of width 1 is one unit wide, not one dot of the
    // printer's.
    QPen pen = painter_->pen();
    pen.setWidthF(std::max(1.0, width_));
    painter_->setPen(pen);
}

void Canvas::setPen(const objects::DrawingSettings& settings, quint32 penColour)
{
    QPen pen(PaintColour(penColour), width_ <= 1 ? 0 : width_, penStyle(settings.drawStyle));
    // A thin line ends before its last point; a wide one is round at its ends.
    pen.setCapStyle(width_ <= 1 ? Qt::FlatCap : Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter_->setPen(pen);
    painter_->setBrush(Qt::NoBrush);
}

Canvas::~Canvas()
{
    if (!own_) {
        painter_->restore();
        return;
    }
    own_->end();
    if (locked_ || dirty_.isNull()) return;
    const int margin = int(width_) + 2;
    surface_->markDirty(dirty_.toAlignedRect().adjusted(-margin, -margin, margin, margin));
}

void Canvas::touched(const QRectF& rectangle)
{
    dirty_ = dirty_.isNull() ? rectangle.normalized() : dirty_.united(rectangle.normalized());
    if (dirty_.isNull()) dirty_ = QRectF(rectangle.topLeft(), QSizeF(1, 1));
}

}  // namespace qoz::graphics
