#pragma once

#include "objects/object_registry.h"

#include <QImage>
#include <QRect>

// The pictures the effects, transitions and image copies work on: the
// persistent image of a window or picture box (its client part), or the
// picture of an image control.
namespace qoz::graphics {

// A copy of the object's picture as the effects read it (Format_RGB32); a
// null image for an object without one.
QImage ObjectImage(objects::ProgramObject& object);

// Whether the object has a picture the effects can change.
bool HasEditableImage(objects::ProgramObject& object);

// An object's picture being changed in place. Made on a drawable it hands
// out the persistent image itself; on an image control a copy that goes
// back to the control when done. When it goes the screen is told what
// changed, unless the windows' 描画ロック is on.
//
//     EditedImage edited(registry, object);
//     if (edited) Greyscale(edited.image(), edited.area());
class EditedImage {
public:
    EditedImage(objects::ObjectRegistry& registry, objects::ProgramObject& object);
    ~EditedImage();
    EditedImage(const EditedImage&) = delete;
    EditedImage& operator=(const EditedImage&) = delete;

    explicit operator bool() const { return image_ != nullptr; }
    QImage& image() { return *image_; }
    // The part shown: the client area, or the whole picture.
    QRect area() const { return area_; }
    // What shows where nothing is drawn.
    QRgb background() const { return background_; }
    // Only this part changed (the whole area unless told).
    void changed(const QRect& part) { changed_ = part; }
    // The screen catches up with every frame of a transition.
    void showNow();

private:
    objects::ObjectRegistry& registry_;
    objects::ProgramObject& object_;
    QImage* image_ = nullptr;
    QImage copy_;
    QRect area_;
    QRect changed_;
    QRgb background_ = 0xFFFFFFFFu;
};

// The printer's side of an image copy to プリンタ: the printing work fills
// it; without one such a copy does nothing.
class PicturePrinter {
public:
    virtual ~PicturePrinter() = default;
    // `picture` laid on the open page at `at` (in the page's pixels; its
    // size is the size to print it at).
    virtual void printPicture(const QImage& picture, const QRect& at) = 0;
};

}  // namespace qoz::graphics
