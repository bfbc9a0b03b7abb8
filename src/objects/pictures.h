#pragma once

#include "interpreter/handler_context.h"
#include "objects/object_registry.h"

#include <QImage>
#include <QString>

// The pictures of objects: what a window, picture box, image or button
// shows as its picture, and loading one from a file or another object.
namespace qoz::objects {

// Whether the object's kind has a picture at all.
bool HasPicture(const ProgramObject& object);

// The object's picture, or a null image.
QImage PictureOf(const ProgramObject& object);

// Gives the object `picture` (a null image removes it). A window or picture
// box rebuilds its persistent image from background and picture. With
// `takeItsSize` a control (not a window) takes the picture's size.
void AssignPicture(ProgramObject& object, const QImage& picture, bool takeItsSize);

// 絵 and every other picture a program names: `text` is another object
// (its picture is copied) or a file, optionally followed by an icon number
// and a size word (小, 大) as a list. The list's items are evaluated first
// when the text is the list as written. An empty text removes the picture.
// Failures are reported (201, 204, 502, 999; a ".png" file that is none
// changes nothing silently) and give false; the picture stays as it was.
bool LoadPictureInto(interpreter::HandlerContext& context, ObjectRegistry& registry, ProgramObject& destination,
                     const QString& text, bool listAsWritten);

// The picture a program names (evaluated: another object, or a file with
// its icon number and size word) read without giving it to anything.
// Failures are reported as for LoadPictureInto and give false.
bool ReadPicture(interpreter::HandlerContext& context, ObjectRegistry& registry, const QString& text, QImage& image);

}  // namespace qoz::objects
