/*
 * Shows one picture: setting the picture or the stretch flag resizes the widget to the picture
 * unless stretched, then repaints, and painting scales the picture to the widget or draws it at
 * its top-left.
 */
#include "objects/image_control.h"

#include <QPainter>

namespace qoz::objects {

ImageControl::ImageControl(QWidget* parent, const QSize& size) : QWidget(parent)
{
    resize(size);
}

void ImageControl::setPicture(const QImage& picture)
{
    picture_ = picture;
    fitToPicture();
    update();
}

void ImageControl::setStretch(bool on)
{
    stretch_ = on;
    fitToPicture();
    update();
}

void ImageControl::fitToPicture()
{
    // A null picture leaves the size as it was.
    if (!stretch_ && !picture_.isNull()) resize(picture_.size());
}

void ImageControl::paintEvent(QPaintEvent*)
{
    if (picture_.isNull()) return;
    QPainter painter(this);
    if (stretch_)
        painter.drawImage(rect(), picture_);
    else
        painter.drawImage(0, 0, picture_);
}

}  // namespace qoz::objects
