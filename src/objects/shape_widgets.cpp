/*
 * Paints the shape and line controls from their stored figure and Stroke. Each setter stores its
 * value and calls update(), so the drawing happens later in paintEvent from that state.
 * PenStyleOfNumber and penOf turn a Stroke into the QPen both widgets draw with. A line's
 * setStroke also resizes a vertical or horizontal control so that a wider pen still fits.
 */
#include "objects/shape_widgets.h"

#include "objects/system_colours.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

namespace qoz::objects {

namespace {

QPen penOf(const Stroke& stroke)
{
    // The width is at least 1 even when the Stroke holds 0 or less. Miter joins keep a rectangle's
    // corners square.
    QPen pen(colourFromValue(stroke.colour), std::max(1, stroke.width), PenStyleOfNumber(stroke.style));
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

}  // namespace

Qt::PenStyle PenStyleOfNumber(int style)
{
    switch (style) {
    case 0:
        return Qt::NoPen;
    case 2:
        return Qt::DashLine;
    case 3:
        return Qt::DotLine;
    case 4:
        return Qt::DashDotLine;
    case 5:
        return Qt::DashDotDotLine;
    default:
        // Style 1, style 6 and any number not listed all draw a solid line.
        return Qt::SolidLine;
    }
}

ShapeWidget::ShapeWidget(QWidget* parent, const QSize& size) : QWidget(parent)
{
    resize(size);
}

void ShapeWidget::setFigure(int figure)
{
    figure_ = figure;
    update();
}

void ShapeWidget::setBorder(const Stroke& border)
{
    border_ = border;
    update();
}

void ShapeWidget::setBackground(std::optional<QColor> colour)
{
    background_ = colour;
    update();
}

void ShapeWidget::setFill(std::optional<QColor> colour)
{
    fill_ = colour;
    update();
}

void ShapeWidget::paintEvent(QPaintEvent*)
{
    QRect area = rect();
    // The square figures are the largest square centred in the control.
    if (figure_ == Square || figure_ == Circle || figure_ == RoundedSquare) {
        // Example: a 100×60 control gives a 60×60 square centred on the control's centre.
        const int side = std::min(area.width(), area.height());
        area = QRect(0, 0, side, side);
        area.moveCenter(rect().center());
    }
    // The border lies inside the control.
    const int width = border_.style == 0 ? 0 : std::max(1, border_.width);
    // The pen is drawn centred on the outline. With a 3-pixel border, the figure is inset 1.5 on
    // each side, so the pen ends at the control's edge. Style 0 gives no inset.
    const QRectF figure = QRectF(area).adjusted(width / 2.0, width / 2.0, -width / 2.0, -width / 2.0);
    const bool round = figure_ == Ellipse || figure_ == Circle;
    const bool rounded = figure_ == RoundedRectangle || figure_ == RoundedSquare;
    // The rounded corners' radius is a quarter of the figure's shorter side.
    const qreal corner = std::min(figure.width(), figure.height()) / 4.0;
    QPainter painter(this);
    auto draw = [&] {
        if (round)
            painter.drawEllipse(figure);
        else if (rounded)
            painter.drawRoundedRect(figure, corner, corner);
        else
            painter.drawRect(figure);
    };
    painter.setPen(Qt::NoPen);
    // The background is painted first and the fill over it, both without a pen. The border comes
    // last with no brush, so it stays on top.
    for (const std::optional<QColor>& colour : {background_, fill_}) {
        if (!colour) continue;
        painter.setBrush(*colour);
        draw();
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(border_.style == 0 ? QPen(Qt::NoPen) : penOf(border_));
    draw();
}

LineWidget::LineWidget(QWidget* parent, const QSize& size) : QWidget(parent)
{
    resize(size);
}

void LineWidget::setStroke(const Stroke& stroke)
{
    // A line along the control's thin side widens the control with its pen,
    // about the same middle, so that the pen is not cut off.
    const int before = std::max(1, stroke_.width), after = std::max(1, stroke.width);
    QRect area = geometry();
    if (area.width() <= before && area.height() > before) {
        // Example: a control 1 pixel wide at left 10, given a 5-pixel pen, moves its left to 8 and
        // becomes 5 wide.
        area.setLeft(area.left() - (after - before) / 2);
        area.setWidth(after);
    } else if (area.height() <= before && area.width() > before) {
        area.setTop(area.top() - (after - before) / 2);
        area.setHeight(after);
    }
    // The new stroke is stored before the resize, so line() sees the new thickness.
    stroke_ = stroke;
    setGeometry(area);
    update();
}

QLine LineWidget::line() const
{
    const int w = width(), h = height();
    const int thickness = std::max(1, stroke_.width);
    // The vertical case is tried first, so a control that is both narrow and short gets a vertical
    // line. Example: 5×50 with a 5-pixel pen gives (2,0) to (2,49).
    if (w <= thickness) return QLine(w / 2, 0, w / 2, std::max(0, h - 1));
    if (h <= thickness) return QLine(0, h / 2, std::max(0, w - 1), h / 2);
    return QLine(0, 0, w - 1, h - 1);
}

void LineWidget::paintEvent(QPaintEvent*)
{
    if (stroke_.style == 0) return;
    QPainter painter(this);
    painter.setPen(penOf(stroke_));
    painter.drawLine(line());
}

}  // namespace qoz::objects
