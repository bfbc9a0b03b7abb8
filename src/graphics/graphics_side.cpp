/*
 * Implements the graphics side that the interpreter's graphics settings call into. It tracks which
 * window or picture box receives drawing, or the printer page while that is the target, and keeps
 * the turtle control and pen in step with it. target() resolves a stored object id through the
 * registry and falls back to the current window, so a vanished target is replaced when next asked
 * for. Pens live on the objects themselves, in the window tables or on the picture box. The turtle
 * icon is found or made on demand by icon(), which restores the registry's current window and last
 * object afterwards. Pen, centre and line-width requests go to the printer page instead while it
 * is the target.
 */
#include "graphics/graphics_side.h"

#include "graphics/picture_saving.h"
#include "graphics/turtle_pictures.h"
#include "interpreter/colours.h"
#include "interpreter/handler.h"
#include "interpreter/value_resolver.h"
#include "objects/image_control.h"
#include "objects/mouse_pointers.h"
#include "objects/object_properties.h"
#include "objects/picture_box.h"
#include "objects/pictures.h"

#include <QFileInfo>
#include <QFont>
#include <QPainter>

#include <cmath>

namespace qoz::graphics {

using interpreter::HandlerContext;
using objects::ObjectKind;
using objects::ProgramObject;

namespace {

// The Japanese families of the programs' home platform, as the IPA fonts
// that stand in for them here. Qt substitutes them wherever a program names
// one (フォント of a window, the text 書け writes).
void substituteJapaneseFamilies()
{
    // The lambda runs only on the first call in the process; later calls only read the static
    // flag, so the substitutions are inserted once however many sides are made.
    static const bool done = [] {
        QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
        QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
        QFont::insertSubstitution(QStringLiteral("ＭＳ 明朝"), QStringLiteral("IPAMincho"));
        QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("IPAPMincho"));
        return true;
    }();
    Q_UNUSED(done);
}

// A control's position is whole pixels: the nearest, halves to even.
void placeCentredOn(QWidget& widget, const QPointF& point)
{
    const QSize size = widget.size();
    // Halves round to even. A 31-pixel-wide control centred on x 100 gives 100 − 15.5 = 84.5,
    // which nearbyint turns into 84 under the default rounding mode.
    widget.move(int(std::nearbyint(point.x() - size.width() / 2.0)),
                int(std::nearbyint(point.y() - size.height() / 2.0)));
}

// Only these two kinds can become drawing targets; setTarget and setDrawingTarget ignore anything
// else.
bool isDrawable(const ProgramObject& object)
{
    return object.kind == ObjectKind::Window || object.kind == ObjectKind::PictureBox;
}

}  // namespace

GraphicsSide::GraphicsSide(objects::ObjectRegistry& registry) : registry_(registry)
{
    substituteJapaneseFamilies();
}

GraphicsSide* GraphicsOf(HandlerContext& context)
{
    // The context hands back a reference, so the pointer returned here is never null.
    return &context.side<GraphicsSide>();
}

QPointF* PenOf(ProgramObject& object)
{
    if (object.isWindow()) {
        // The turtle and the drawings start at the centre of the client area
        // as it is when they first use the window, so a size the program
        // gave first is the one whose centre they start at.
        objects::WindowTables& window = *object.window;
        // penPlaced makes the centring happen once: later size changes do not move a pen that was
        // already placed.
        if (!window.penPlaced) {
            window.penPlaced = true;
            if (objects::DrawingSurface* surface = SurfaceOfObject(object)) {
                // A hidden window's image grows to a new size only when asked.
                surface->resized();
                const QSize size = surface->clientRect().size();
                // A 640×480 client area puts the pen at (320, 240); an odd size gives a half
                // pixel, so a width of 641 gives x 320.5.
                window.pen = QPointF(size.width() / 2.0, size.height() / 2.0);
            }
        }
        return &window.pen;
    }
    // A picture box keeps its pen on its widget and gets no centring here; any other kind of
    // object has no pen.
    if (auto* box = dynamic_cast<objects::PictureBox*>(object.widget.data())) return &box->pen;
    return nullptr;
}

objects::DrawingSurface* SurfaceOfObject(ProgramObject& object)
{
    // A dead object's widget is never consulted, so callers get nullptr for an object that is no
    // longer alive.
    return object.alive() ? objects::SurfaceOf(object.widget) : nullptr;
}

ProgramObject& GraphicsSide::target()
{
    // When the stored id names no object in the registry, the current window is used and its id
    // remembered, so later calls return it directly.
    if (ProgramObject* object = registry_.object(target_)) return *object;
    ProgramObject& window = registry_.currentWindow();
    target_ = window.id;
    return window;
}

QPointF* GraphicsSide::targetPen()
{
    // While the printer is the target, its page's pen is used in place of any window's.
    if (PrinterPage* page = printerTarget()) return &page->pen();
    return PenOf(target());
}

void GraphicsSide::setTarget(ProgramObject& object)
{
    // A non-drawable object leaves the target, the printer mode and the control container as they
    // were.
    if (!isDrawable(object)) return;
    target_ = object.id;
    // Choosing a window or picture box always leaves printer mode.
    printerTarget_ = false;
    // Controls made while a picture box is the target go into it.
    registry_.setControlContainer(object.isWindow() ? nullptr : &object);
}

void GraphicsSide::objectMade(ProgramObject& object)
{
    // The main window (no tag) is made on first use, not by the program: it
    // takes the target from nobody.
    if (object.isWindow() && !object.window->tag.isEmpty()) setTarget(object);
}

ProgramObject* GraphicsSide::icon(HandlerContext& context)
{
    // A named or last-made turtle wins; element 0 is looked up only when there is none.
    if (ProgramObject* turtle = registry_.currentTurtle()) return turtle;
    // Element 0 on the target's window; looking it up makes it and makes it
    // current, and must not change what その names.
    ProgramObject* before = registry_.lastObject();
    // For a picture-box target, the turtle belongs to the window that owns the box, found through
    // windowId.
    ProgramObject& owner = target().isWindow() ? target() : *registry_.object(target().windowId);
    ProgramObject& current = registry_.currentWindow();
    // The current window is switched only for the lookup, then restored together with the last
    // object. Apart from a turtle that may be newly made, callers see nothing change.
    registry_.setCurrentWindow(owner);
    ProgramObject* turtle = registry_.findObject(context, QStringLiteral("カメ"), true, false);
    registry_.setCurrentWindow(current);
    registry_.setLastObject(before);
    if (!turtle) return nullptr;
    auto* image = dynamic_cast<objects::ImageControl*>(turtle->widget.data());
    // A freshly made image control has no picture yet; it gets the built-in one for the current
    // heading.
    if (image && image->picture().isNull())
        image->setPicture(TurtlePicture(TurtlePictureNumber(context.settings().heading)));
    // Every lookup recentres the turtle on the owner's pen, which also places a newly made turtle.
    if (const QPointF* pen = PenOf(owner)) placeCentredOn(*turtle->widget, *pen);
    return turtle;
}

void GraphicsSide::moveIcon(HandlerContext& context, const QPointF& point)
{
    ProgramObject* turtle = icon(context);
    if (!turtle) return;
    placeCentredOn(*turtle->widget, point);
}

void GraphicsSide::updateIconPicture(HandlerContext& context)
{
    // A shape loaded from a file is kept when the heading turns.
    if (!turtle_.defaultShape) return;
    ProgramObject* turtle = icon(context);
    if (!turtle) return;
    if (auto* image = dynamic_cast<objects::ImageControl*>(turtle->widget.data()))
        image->setPicture(TurtlePicture(TurtlePictureNumber(context.settings().heading)));
}

QPointF GraphicsSide::targetCentre()
{
    if (PrinterPage* page = printerTarget()) {
        const QSizeF size = page->pageSize();
        // On the printer, the centre comes from the page size rather than a client area.
        return {size.width() / 2, size.height() / 2};
    }
    objects::DrawingSurface* surface = SurfaceOfObject(target());
    // With no surface, the centre falls back to the origin.
    if (!surface) return {};
    const QSize size = surface->clientRect().size();
    return {size.width() / 2.0, size.height() / 2.0};
}

void GraphicsSide::placePen(HandlerContext& context, const QPointF& point)
{
    // The printer page has no turtle, so only its pen moves.
    if (PrinterPage* page = printerTarget()) {
        page->pen() = point;
        return;
    }
    ProgramObject& drawn = target();
    QPointF* pen = PenOf(drawn);
    if (!pen) return;
    *pen = point;
    // The turtle follows only a window's pen; moving a picture box's pen leaves the icon where it
    // is.
    if (drawn.isWindow()) moveIcon(context, point);
}

void GraphicsSide::setTurtleShape(HandlerContext& context, const QString& pictureFile)
{
    // An empty file name returns to the built-in pictures that follow the heading.
    if (pictureFile.isEmpty()) {
        turtle_.defaultShape = true;
        updateIconPicture(context);
        return;
    }
    ProgramObject* turtle = icon(context);
    if (!turtle) return;
    // A failed load leaves defaultShape as it was, so heading changes behave as before.
    if (!objects::LoadPictureInto(context, registry_, *turtle, pictureFile, false)) return;
    turtle_.defaultShape = false;
    // A program file's icon is a 32-pixel turtle picture like ours: a small
    // one sits at the top-left of the square.
    const QString extension = QFileInfo(interpreter::ValueListItems(pictureFile).value(0).trimmed()).suffix().toLower();
    auto* image = dynamic_cast<objects::ImageControl*>(turtle->widget.data());
    if (!image || (extension != u"exe" && extension != u"dll" && extension != u"cpl")) return;
    const QImage picture = image->picture();
    // A picture at least TurtlePictureSide on both sides is kept as it is. A 16×16 icon is instead
    // drawn at (0, 0) of a transparent square of that side.
    if (picture.width() >= TurtlePictureSide && picture.height() >= TurtlePictureSide) return;
    QImage square(TurtlePictureSide, TurtlePictureSide, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    painter.drawImage(0, 0, picture);
    painter.end();
    image->setPicture(square);
}

void GraphicsSide::setBackgroundColour(HandlerContext& context, quint32 colour)
{
    // This always sets the current window's 背景 property, whatever the drawing target is, through
    // the same property path a program's assignment uses.
    objects::WriteObjectProperty(
        context, {registry_, registry_.currentWindow()}, QStringLiteral("背景"), interpreter::ColourToText(colour));
}

void GraphicsSide::setTitle(HandlerContext&, const QString& title)
{
    // The title always goes to the main window, not the drawing target.
    registry_.mainWindow().widget->setWindowTitle(title);
}

void GraphicsSide::setTurtlePosition(HandlerContext& context, const QString& rawValue)
{
    QPointF point;
    if (rawValue.trimmed() == u"中央") {
        point = targetCentre();
    } else {
        float x = 0, y = 0;
        // Coordinates are read as floats, the same single precision PenCoordinateText reports them
        // in.
        interpreter::SplitValueList(context, rawValue, true, {&x, &y});
        point = {x, y};
    }
    placePen(context, point);
    // Pending events run right after the move, before the command returns.
    context.processEvents();
}

void GraphicsSide::setDrawingTarget(HandlerContext& context, const QString& rawValue)
{
    if (printerPage_) {
        // Taken switches to the printer. Any outcome other than NotThePrinter returns here, and
        // only NotThePrinter goes on to look up a window or picture box.
        const PrinterPage::Naming naming = printerPage_->takeAsTarget(context, rawValue.trimmed());
        if (naming == PrinterPage::Naming::Taken) printerTarget_ = true;
        if (naming != PrinterPage::Naming::NotThePrinter) return;
    }
    ProgramObject* object = registry_.findObject(context, rawValue, true, false);
    if (!object || !isDrawable(*object)) return;
    setTarget(*object);
    // The turtle goes into its new target.
    ProgramObject* turtle = icon(context);
    if (!turtle || turtle->widget->parentWidget() == object->widget) return;
    // Visibility relative to the old parent is read before reparenting, since setParent hides a
    // widget, and is restored afterwards.
    const bool visible = turtle->widget->isVisibleTo(turtle->widget->parentWidget());
    turtle->widget->setParent(object->widget);
    turtle->widget->setVisible(visible);
}

void GraphicsSide::headingChanged(HandlerContext& context)
{
    updateIconPicture(context);
}

void GraphicsSide::setLineWidth(HandlerContext&, double width)
{
    // A width the pen cannot have is passed over.
    if (!(width >= 1 && width <= 32767)) return;
    // The printer's width is kept apart from every window's surface settings.
    if (printerTarget()) {
        printerSettings_.lineWidth = width;
        return;
    }
    // Only the target's own surface takes the width, so other windows keep theirs.
    if (objects::DrawingSurface* surface = SurfaceOfObject(target())) surface->settings.lineWidth = width;
}

void GraphicsSide::mousePointerChanged(HandlerContext& context)
{
    const interpreter::EngineSettings& settings = context.settings();
    ProgramObject& window = registry_.mainWindow();
    // An empty cursor file stays empty rather than being made absolute.
    const QString path = settings.mouseCursorFile.isEmpty() ? QString()
                                                            : context.absolutePath(settings.mouseCursorFile);
    // If the pointer cannot be applied, the window's recorded pointer and text stay as they were.
    if (!objects::ApplyMousePointer(*window.widget, settings.mousePointer, path)) return;
    window.pointer = settings.mousePointer;
    window.pointerText = settings.mouseCursorFile;
}

bool GraphicsSide::savePicture(HandlerContext& context, const QString& objectText, const QString& path)
{
    ProgramObject* object = registry_.findObject(context, objectText, true, false);
    if (!object) return false;
    QImage picture;
    // A window or picture box saves its surface's client image; an image control saves its
    // picture. Anything else returns false without writing.
    if (objects::DrawingSurface* surface = SurfaceOfObject(*object))
        picture = surface->clientImage();
    else if (auto* image = dynamic_cast<objects::ImageControl*>(object->widget.data()))
        picture = image->picture();
    else
        return false;
    // The result is true once an image has been found, whatever happens while saving it.
    SavePictureFile(context, picture, path);
    return true;
}

}  // namespace qoz::graphics
