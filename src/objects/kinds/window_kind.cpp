#include "objects/drawing_surface.h"
#include "objects/kinds/kind_families.h"
#include "objects/object_kinds.h"
#include "objects/property_support.h"

#include <QWidget>

// The program's windows and their kinds. A window is made by the registry,
// in the frame of the kind its word names (window_styles applies it); a
// host's window may stand for it, so its picture is found through its
// surface, if any.
namespace qoz::objects {

namespace {

QString title(QWidget& widget)
{
    return widget.windowTitle();
}
void setTitle(QWidget& widget, const QString& text)
{
    widget.setWindowTitle(text);
}

QImage picture(QWidget& widget)
{
    const DrawingSurface* surface = SurfaceOf(&widget);
    return surface ? surface->picture() : QImage();
}
// A window keeps its size.
void assignPicture(QWidget& widget, const QImage& image, bool)
{
    if (DrawingSurface* surface = SurfaceOf(&widget)) surface->setPicture(image);
}

// A window clears its image to the colour; a host's window that has none
// is filled by its palette.
void fillBackground(QWidget& widget, const QColor& colour)
{
    if (DrawingSurface* surface = SurfaceOf(&widget))
        surface->setBackground(colour);
    else
        widget.setAutoFillBackground(true);
}

constexpr Qt::WindowFlags Decorated = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                      | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                                      | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
constexpr Qt::WindowFlags Frameless = Qt::Window | Qt::FramelessWindowHint;
constexpr Qt::WindowFlags Tool = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                 | Qt::WindowCloseButtonHint;

// In the order of their numbers.
constexpr WindowKind WindowKinds[] = {
    {u"ウィンドウ", 0, u"標準", {Decorated}},
    {u"固定ウィンドウ", 1, u"固定", {Decorated & ~Qt::WindowMaximizeButtonHint, true}},
    {u"縁無しウィンドウ", 2, u"縁無し", {Frameless}},
    {u"ツールウィンドウ", 3, u"ツール", {Tool}},
    {u"固定ツールウィンドウ", 4, u"固定ツール", {Tool, true}},
    {u"フルスクリーン", 5, u"フルスクリーン", {Frameless, false, true}},
};

constexpr PropertyRowGroup Properties[] = {&CommonRows,
                                           &CaptionRows,
                                           &GeometryRows,
                                           &ArrangementRows,
                                           &AppearanceRows,
                                           &WindowRows,
                                           &PictureRows,
                                           &WindowDrawingRows,
                                           &WindowPictureRows};

constexpr KindDescriptor Kinds[] = {
    {.kind = ObjectKind::Window,
     .word = u"ウィンドウ",
     .properties = Properties,
     .traits = {.mouse = true,
                .clickOnRelease = true,
                .doubleClick = true,
                .resize = true,
                .acceptsDrops = true,
                .window = true},
     .captionAccess = {&title, &setTitle},
     .pictureAccess = {&picture, &assignPicture},
     .fillBackground = &fillBackground,
     .holdsControls = true},
};

}  // namespace

std::span<const KindDescriptor> WindowDescriptors()
{
    return Kinds;
}

std::span<const WindowKind> WindowKindList()
{
    return WindowKinds;
}

}  // namespace qoz::objects
