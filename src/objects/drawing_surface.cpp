/*
 * Keeps the drawing of a window or picture box in an image that grows with the owner's contents
 * rectangle but never shrinks. The image is rebuilt from the background and the picture when
 * either changes or it is cleared. Image (0, 0) is the owner's contents origin, so paint and
 * markDirty shift by that origin.
 */
#include "objects/drawing_surface.h"

#include <QPainter>
#include <QWidget>

namespace qoz::objects {

DrawingSurface::DrawingSurface(QWidget& owner, const QSize& size, const QColor& background)
    : owner_(owner), background_(background)
{
    rebuild(size);
}

QImage& DrawingSurface::image()
{
    resized();
    return image_;
}

QPoint DrawingSurface::origin() const
{
    return owner_.contentsRect().topLeft();
}

QRect DrawingSurface::clientRect() const
{
    // Clipping to the image covers an owner that grew before resized ran.
    return QRect(QPoint(0, 0), owner_.contentsRect().size()).intersected(image_.rect());
}

QImage DrawingSurface::clientImage()
{
    resized();
    return image_.copy(clientRect());
}

void DrawingSurface::markDirty(const QRect& rectangle)
{
    owner_.update(rectangle.translated(origin()));
}

void DrawingSurface::markAllDirty()
{
    owner_.update();
}

void DrawingSurface::setBackground(const QColor& colour)
{
    background_ = colour;
    clear();
}

void DrawingSurface::setPicture(const QImage& picture)
{
    picture_ = picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_RGB32);
    clear();
}

void DrawingSurface::clear()
{
    // The larger of the current image and the client area is kept, so clearing never shrinks the
    // image.
    rebuild(image_.size().expandedTo(owner_.contentsRect().size()));
    markAllDirty();
}

void DrawingSurface::rebuild(const QSize& size)
{
    // At least 1×1, so an owner with an empty contents rectangle still gets a usable image.
    image_ = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image_.fill(background_);
    if (picture_.isNull()) return;
    QPainter painter(&image_);
    painter.drawImage(0, 0, picture_);
}

void DrawingSurface::resized()
{
    const QSize wanted = image_.size().expandedTo(owner_.contentsRect().size());
    if (wanted == image_.size()) return;
    // What was drawn stays where it was; the new parts show the background
    // and whatever of the picture reaches into them.
    const QImage drawn = image_;
    rebuild(wanted);
    QPainter painter(&image_);
    painter.drawImage(0, 0, drawn);
}

void DrawingSurface::paint(QPainter& painter, const QRect& exposed) const
{
    const QPoint at = origin();
    // With a 2-pixel border the origin is (2, 2): an exposed 10×10 at (0, 0) becomes 10×10 at (-2,
    // -2), is clipped to 8×8 at (0, 0), and is drawn at (2, 2).
    const QRect part = exposed.translated(-at).intersected(clientRect());
    if (!part.isEmpty()) painter.drawImage(part.topLeft() + at, image_, part);
}

DrawingSurface* SurfaceOf(QWidget* widget)
{
    auto* drawable = dynamic_cast<Drawable*>(widget);
    return drawable ? &drawable->surface() : nullptr;
}

}  // namespace qoz::objects
