#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

class QPainter;
class QWidget;

// The persistent image of a drawable object (every window and every picture
// box). Everything drawn on the object is drawn into this image; painting the
// widget only copies it, so a drawing survives being covered, hidden or
// resized without anybody drawing it again.
//
// How drawing uses it:
//
//     DrawingSurface& surface = drawable->surface();
//     QPainter painter(&surface.image());
//     painter.drawLine(...);
//     painter.end();
//     surface.markDirty(rectangleDrawn);   // the screen catches up later
//
// The image is Format_RGB32. It is at least the widget's client size (its
// contents rectangle: a border is not part of it) and
// never shrinks: making the object smaller and bigger again (restoring a
// maximised window) loses nothing drawn. The client area is its top-left
// part (clientRect()); what lies beyond is kept but not shown.
namespace qoz::objects {

// The drawing settings a drawable object keeps for the commands that draw
// on it. The object properties only store them.
struct DrawingSettings {
    bool persistent = true;  // 再描画
    int drawMode = 13;       // 描画モード: a raster operation, 13 copies the pen
    int drawStyle = 0;       // 描画スタイル: the line style, 0 solid
    int units = 0;           // 座標: 0 pixels, 1 points, 2 millimetres, 3 centimetres
    double lineWidth = 1;    // 太さ: the pen's width in pixels
};

class DrawingSurface {
public:
    // `owner` is the widget the image is painted on; it outlives the surface
    // and is given `size` by its constructor.
    DrawingSurface(QWidget& owner, const QSize& size, const QColor& background);

    // The image to draw into, grown first to the client area (a hidden
    // widget hears of its new size only when it is shown). Call markDirty
    // for what was changed.
    QImage& image();
    // The part of the image the object shows: (0, 0) and its client size.
    QRect clientRect() const;
    // A copy of the shown part, as a picture of the object (変形, saving).
    QImage clientImage();

    // Has the widget repaint that part (or all) of itself from the image.
    void markDirty(const QRect& rectangle);
    void markAllDirty();

    // The background colour: what the image is cleared to and grows with.
    // Changing it clears the drawing: the image is rebuilt from the new
    // background and the picture.
    QColor background() const { return background_; }
    void setBackground(const QColor& colour);

    // The picture assigned (絵), drawn at the top-left under everything
    // drawn afterwards; a null image when there is none. Assigning one
    // rebuilds the image from the background and the new picture.
    const QImage& picture() const { return picture_; }
    void setPicture(const QImage& picture);

    // Clears everything drawn: background, then the picture.
    void clear();

    // Called by the owner when its client area changed size (and by image()):
    // the image grows with the background colour and the picture's parts
    // that come into view.
    void resized();

    // Called by the owner's paintEvent: copies the image's part of `exposed`
    // (in the owner's coordinates).
    void paint(QPainter& painter, const QRect& exposed) const;

    DrawingSettings settings;

private:
    // Where the client area begins in the owner (inside a border).
    QPoint origin() const;
    void rebuild(const QSize& size);

    QWidget& owner_;
    QColor background_;
    QImage picture_;
    QImage image_;
};

// A widget that owns a persistent image: the program's windows and picture
// boxes. Whatever draws asks a widget for its surface through SurfaceOf.
class Drawable {
public:
    virtual ~Drawable() = default;
    virtual DrawingSurface& surface() = 0;
};

// The surface of a drawable widget, or nullptr for any other widget.
DrawingSurface* SurfaceOf(QWidget* widget);

}  // namespace qoz::objects
