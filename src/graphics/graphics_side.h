#pragma once

#include "graphics/printer_page.h"
#include "interpreter/extensions.h"
#include "objects/drawing_surface.h"
#include "objects/object_registry.h"

#include <QPointF>

// The window side of the turtle and of drawing: the drawing target, the
// turtle that moves and its pen, and the graphics settings the core passes
// on (形, 位置, 場所, 向き, 太さ, 背景, タイトル, マウスカーソル).
namespace qoz::graphics {

class PicturePrinter;

// What the turtle keeps between commands. The heading and the pen colour
// are the engine's settings (向き and 色 set them there); the pen position
// and width belong to the drawing target.
struct TurtleState {
    bool penDown = true;       // 上げ / 下げ
    bool defaultShape = true;  // the built-in pictures follow the heading
};

class GraphicsSide : public interpreter::GraphicsSettings {
public:
    explicit GraphicsSide(objects::ObjectRegistry& registry);

    objects::ObjectRegistry& registry() { return registry_; }
    TurtleState& turtle() { return turtle_; }

    // The window or picture box that receives all drawing: the one 場所
    // named or the window made last, else the current window.
    objects::ProgramObject& target();
    void setTarget(objects::ProgramObject& object);
    // Told of every window and control as it is made: a new window becomes
    // the drawing target.
    void objectMade(objects::ProgramObject& object);

    // The current turtle: the カメ named or made last, else element 0 on the
    // target's window, made (hidden) the first time it is needed.
    objects::ProgramObject* icon(interpreter::HandlerContext& context);
    // Centres the current turtle on `point` of the target.
    void moveIcon(interpreter::HandlerContext& context, const QPointF& point);
    // Shows the built-in picture of the heading (while the shape is ours).
    void updateIconPicture(interpreter::HandlerContext& context);

    // The 位置 setting's move: the pen, and on a window the turtle too.
    void placePen(interpreter::HandlerContext& context, const QPointF& point);
    // The centre of the target's client area.
    QPointF targetCentre();

    void setTurtleShape(interpreter::HandlerContext& context, const QString& pictureFile) override;
    void setBackgroundColour(interpreter::HandlerContext& context, quint32 colour) override;
    void setTitle(interpreter::HandlerContext& context, const QString& title) override;
    void setTurtlePosition(interpreter::HandlerContext& context, const QString& rawValue) override;
    void setDrawingTarget(interpreter::HandlerContext& context, const QString& rawValue) override;
    void headingChanged(interpreter::HandlerContext& context) override;
    void setLineWidth(interpreter::HandlerContext& context, double width) override;
    void mousePointerChanged(interpreter::HandlerContext& context) override;
    bool savePicture(interpreter::HandlerContext& context, const QString& objectText, const QString& path) override;

    // Where 画像コピー to プリンタ goes: the printing side installs it; none
    // until then.
    PicturePrinter* printer() const { return printer_; }
    void setPrinter(PicturePrinter* printer) { printer_ = printer; }

    // The printer as a drawing target: the printing side installs it; 場所
    // names the printer only once it has.
    void setPrinterPage(PrinterPage* page) { printerPage_ = page; }
    // The printer's page while 場所 names the printer, else nullptr (the
    // target is then a window or picture box).
    PrinterPage* printerTarget() const { return printerTarget_ ? printerPage_ : nullptr; }
    // The pen of the target: the printer's position or the window's or
    // picture box's pen; nullptr when there is none.
    QPointF* targetPen();
    // The printer's drawing settings (its 太さ); the printer keeps no
    // others.
    objects::DrawingSettings& printerSettings() { return printerSettings_; }

private:
    objects::ObjectRegistry& registry_;
    TurtleState turtle_;
    objects::ObjectId target_ = 0;
    PicturePrinter* printer_ = nullptr;
    PrinterPage* printerPage_ = nullptr;
    bool printerTarget_ = false;
    objects::DrawingSettings printerSettings_;
};

// The graphics side a row of the graphics was bound with.
GraphicsSide* GraphicsOf(interpreter::HandlerContext& context);

// The pen position of a window or picture box (in its client area), or
// nullptr for any other object.
QPointF* PenOf(objects::ProgramObject& object);

// The persistent image of the drawing target's widget, or nullptr.
objects::DrawingSurface* SurfaceOfObject(objects::ProgramObject& object);

}  // namespace qoz::graphics
