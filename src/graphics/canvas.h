#pragma once

#include "objects/drawing_surface.h"

#include <QPainter>
#include <QRectF>

#include <optional>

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
    // A command's drawing on the printer's open page: the page's painter,
    // given back as it was. The printer only copies the pen (描画モード 13).
    Canvas(QPainter& page, const objects::DrawingSettings& settings, quint32 penColour);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    QPainter& painter() { return *painter_; }
    // What the drawing lands on (an image or the printer), to measure texts.
    QPaintDevice* device() { return painter_->device(); }
    // The pen's width in pixels.
    double width() const { return width_; }
    // Whether the drawing mode leaves the image as it is (描画モード 11).
    bool drawsNothing() const { return nothing_; }
    // Adds a rectangle to what the screen must show again; the pen's width
    // is added around it.
    void touched(const QRectF& rectangle);

private:
    void setPen(const objects::DrawingSettings& settings, quint32 penColour);

    objects::DrawingSurface* surface_ = nullptr;  // none on the printer
    std::optional<QPainter> own_;
    QPainter* painter_ = nullptr;
    QRectF dirty_;
    double width_;
    bool locked_;
    bool nothing_ = false;
};

// The colour a program's colour value paints with (system colours too).
QColor PaintColour(quint32 colour);

}  // namespace qoz::graphics
