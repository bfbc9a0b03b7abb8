#include "graphics/turtle_pictures.h"

#include "language/number_text.h"

#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cmath>

namespace qoz::graphics {

namespace {

// The turtle facing up, centred on (0, 0), in a 32-pixel square: a shell
// with a darker rim and plates, a head in front, four legs and a tail.
void drawTurtle(QPainter& painter)
{
    const QColor skin(0x5c, 0x9e, 0x3c);
    const QColor rim(0x2e, 0x5a, 0x1e);
    const QColor shell(0x8b, 0x6b, 0x2e);
    painter.setPen(QPen(rim, 1));
    painter.setBrush(skin);
    // Legs first, so the shell covers their roots.
    for (const QPointF& leg : {QPointF(-9, -7), QPointF(9, -7), QPointF(-9, 7), QPointF(9, 7)})
        painter.drawEllipse(leg, 3.5, 3.0);
    painter.drawEllipse(QPointF(0, -12), 3.5, 4.0);  // head
    QPainterPath tail;
    tail.moveTo(-2, 10);
    tail.lineTo(0, 15);
    tail.lineTo(2, 10);
    painter.drawPath(tail);
    painter.setBrush(shell);
    painter.drawEllipse(QPointF(0, 0), 8.5, 10.5);
    painter.setPen(QPen(rim, 1));
    painter.drawLine(QPointF(0, -10), QPointF(0, 10));
    painter.drawLine(QPointF(-8, 0), QPointF(8, 0));
    painter.setBrush(Qt::black);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(-1.5, -13.5), 0.8, 0.8);  // eyes
    painter.drawEllipse(QPointF(1.5, -13.5), 0.8, 0.8);
}

QImage drawPicture(int bearing)
{
    QImage image(TurtlePictureSide, TurtlePictureSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(TurtlePictureSide / 2.0, TurtlePictureSide / 2.0);
    painter.rotate(bearing);  // clockwise on the screen
    drawTurtle(painter);
    return image;
}

}  // namespace

int TurtlePictureNumber(float heading)
{
    const double rounded = language::RoundHalfEven(double(heading), 0);
    double b = std::trunc(-rounded / 15.0) * 15.0 + 90.0;
    if (b < 0) b = std::fabs(std::fmod(b, 360.0) + 360.0);
    const int bearing = int(b);
    return bearing == 0 || bearing == 360 ? 101 : 2000 + bearing;
}

const QImage& TurtlePicture(int number)
{
    static std::array<QImage, 24> pictures;
    int step = 0;
    if (number > 2000 && number < 2360 && (number - 2000) % 15 == 0) step = (number - 2000) / 15;
    QImage& picture = pictures[size_t(step)];
    if (picture.isNull()) picture = drawPicture(step * 15);
    return picture;
}

}  // namespace qoz::graphics
