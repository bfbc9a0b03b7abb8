/*
 * Lets the effects read and change an object's picture, whether that is a drawable's persistent
 * image or an image control's picture. Each lookup tries a drawing surface first, then an image
 * control. EditedImage points at the surface image itself or at a Format_RGB32 copy of the
 * control's picture, and its destructor calls showNow, so changes reach the screen or the control
 * when it leaves scope.
 */
#include "graphics/object_images.h"

#include "graphics/graphics_side.h"
#include "objects/image_control.h"

namespace qoz::graphics {

using objects::ProgramObject;

namespace {

// Null for an object that is not alive or whose widget is no ImageControl.
objects::ImageControl* imageControl(ProgramObject& object)
{
    return object.alive() ? dynamic_cast<objects::ImageControl*>(object.widget.data()) : nullptr;
}

}  // namespace

QImage ObjectImage(ProgramObject& object)
{
    if (objects::DrawingSurface* surface = SurfaceOfObject(object)) return surface->clientImage();
    if (objects::ImageControl* image = imageControl(object))
        return image->picture().isNull() ? QImage() : image->picture().convertToFormat(QImage::Format_RGB32);
    return {};
}

bool HasEditableImage(ProgramObject& object)
{
    if (SurfaceOfObject(object)) return true;
    objects::ImageControl* image = imageControl(object);
    return image && !image->picture().isNull();
}

EditedImage::EditedImage(objects::ObjectRegistry& registry, ProgramObject& object)
    : registry_(registry), object_(object)
{
    if (objects::DrawingSurface* surface = SurfaceOfObject(object)) {
        // First the main window opens, if this is the first drawing on it:
        // its client area may change size as it does.
        registry.drawnOn(object);
        image_ = &surface->image();
        area_ = surface->clientRect();
        background_ = surface->background().rgb();
    } else if (objects::ImageControl* control = imageControl(object); control && !control->picture().isNull()) {
        copy_ = control->picture().convertToFormat(QImage::Format_RGB32);
        image_ = &copy_;
        area_ = copy_.rect();
        background_ = control->palette().color(QPalette::Window).rgb();
    }
    // With neither kind of picture, image_ stays null and area_ and changed_ stay empty.
    changed_ = area_;
}

void EditedImage::showNow()
{
    if (!image_ || !object_.alive()) return;
    if (objects::DrawingSurface* surface = SurfaceOfObject(object_)) {
        // While the redraw lock is on nothing is marked dirty, though the surface image already
        // holds the change.
        if (!registry_.redrawLock()) surface->markDirty(changed_);
    } else if (objects::ImageControl* control = imageControl(object_)) {
        control->setPicture(copy_);
    }
}

EditedImage::~EditedImage()
{
    showNow();
}

}  // namespace qoz::graphics
