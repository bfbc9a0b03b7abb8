/*
 * Implements a framed widget that shows a DrawingSurface's persistent image and can resize itself
 * to fit its picture. setPicture and setAutoSize both end in fitToPicture. setBorder and
 * resizeEvent both tell the surface it was resized before anything repaints. Painting draws the
 * surface's image for the exposed rectangle first and the frame on top of it.
 */
#include "objects/picture_box.h"

#include <QPaintEvent>
#include <QPainter>

namespace qoz::objects {

namespace {

QColor backgroundOf(QWidget* parent)
{
    if (DrawingSurface* surface = SurfaceOf(parent)) return surface->background();
    return Qt::white;
}

}  // namespace

PictureBox::PictureBox(QWidget* parent, const QSize& size)
    : QFrame(parent), pen(size.width() / 2, size.height() / 2), surface_(*this, size, backgroundOf(parent))
{
    setFrameShape(QFrame::NoFrame);
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(size);
}

void PictureBox::setAutoSize(bool on)
{
    autoSize_ = on;
    fitToPicture();
}

void PictureBox::setBorder(int style)
{
    if (style == 0) {
        setFrameStyle(QFrame::NoFrame);
    } else {
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(1);
    }
    // The frame's width changes the contents area, so the surface hears of it as it would of a
    // resize.
    surface_.resized();
    update();
}

void PictureBox::setPicture(const QImage& picture)
{
    surface_.setPicture(picture);
    fitToPicture();
}

void PictureBox::fitToPicture()
{
    const QImage& picture = surface_.picture();
    // Without auto-size, or with no picture, the box keeps its size; with a one-pixel border the
    // frame adds 2 × 2, so a 100 × 50 picture makes a 102 × 52 box.
    if (!autoSize_ || picture.isNull()) return;
    // The border stays around the picture.
    resize(picture.size() + (size() - contentsRect().size()));
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    surface_.paint(painter, event->rect());
    drawFrame(&painter);
}

void PictureBox::resizeEvent(QResizeEvent* event)
{
    surface_.resized();
    QFrame::resizeEvent(event);
}

}  // namespace qoz::objects
