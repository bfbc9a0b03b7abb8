#include "objects/drawing_surface.h"
#include "objects/kinds/kind_families.h"
#include "objects/property_support.h"

#include <QWidget>

// The program's windows. A window is made by the registry (its kind word
// chooses its frame, see object_kinds and window_styles); a host's window
// may stand for it, so its picture is found through its surface, if any.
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
     .holdsControls = true},
};

}  // namespace

std::span<const KindDescriptor> WindowDescriptors()
{
    return Kinds;
}

}  // namespace qoz::objects
