#pragma once

#include "objects/drawing_surface.h"

#include <QPainter>
#include <QRectF>

// One drawing command's access to the persistent image of the drawing
// target: a painter set up from the target's drawing settings (描画モード,
// 描画スタイル, 太さ) and the pen colour, with antialiasing off, and the part
// of the screen to bring up to date once the command is done.
//
//     Canvas canvas(*surface, penColour, redrawLocked);
//     canvas.painter().drawLine(from, to);
//     canvas.touched(QRectF(from, to));
//     // the destructor marks what was touched dirty
namespace qoz::graphics {

class Canvas {
public:
    // `locked`: the windows' 描画ロック is on, so the screen is left as it
    // is (the image still takes the drawing).
    Canvas(objects::DrawingSurface& surface, quint32 penColour, bool locked);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    QPainter& painter() { return painter_; }
    QImage& image() { return image_; }
    // The pen's width in pixels.
    double width() const { return width_; }
    // Whether the drawing mode leaves the image as it is (描画モード 11).
    bool drawsNothing() const { return nothing_; }
    // Adds a rectangle to what the screen must show again; the pen's width
    // is added around it.
    void touched(const QRectF& rectangle);

private:
    objects::DrawingSurface& surface_;
    QImage& image_;
    QPainter painter_;
    QRectF dirty_;
    double width_;
    bool locked_;
    bool nothing_ = false;
};

// The colour a program's colour value paints with (system colours too).
QColor PaintColour(quint32 colour);

}  // namespace qoz::graphics
