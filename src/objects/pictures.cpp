/*
 * Reads pictures named by a program's value list and gives them to objects through their kind's
 * PictureAccess functions. The list's first item names either another object with a picture, which
 * is copied, or a file. A file is passed to LoadPictureFile along with an icon number and a size
 * word. readPictureFile turns each load outcome into its matching error report. ReadPicture only
 * fetches the image, while LoadPictureInto also assigns it and records the text in pictureText.
 */
#include "objects/pictures.h"

#include "interpreter/handler.h"
#include "interpreter/message_reporting.h"
#include "interpreter/value_resolver.h"
#include "language/number_text.h"
#include "objects/picture_loading.h"
#include "platform/message_box_style.h"

namespace qoz::objects {

using interpreter::HandlerContext;
using runtime::Message;

bool HasPicture(const ProgramObject& object)
{
    return object.descriptor().pictureAccess.read != nullptr;
}

QImage PictureOf(const ProgramObject& object)
{
    const PictureAccess& access = object.descriptor().pictureAccess;
    return access.read && object.alive() ? access.read(*object.widget) : QImage();
}

void AssignPicture(ProgramObject& object, const QImage& picture, bool takeItsSize)
{
    const PictureAccess& access = object.descriptor().pictureAccess;
    if (!access.assign || !object.alive()) return;
    // A window never takes the picture's size, and a null picture has no size to give, so the flag
    // is dropped in both cases.
    access.assign(*object.widget, picture, takeItsSize && !picture.isNull() && !object.isWindow());
}

namespace {

// 絵＝ピクチャー1: another object's picture.
ProgramObject* pictureSource(HandlerContext& context, ObjectRegistry& registry, const QString& text)
{
    // Only an object whose kind has a picture counts as a source; any other name falls through to
    // being read as a file.
    ProgramObject* source = registry.findObject(context, text, true, false);
    return source && HasPicture(*source) ? source : nullptr;
}

}  // namespace

namespace {

// What ReadPicture found: the picture, and whether it is a PNG file (the
// control it goes to takes its size).
struct ReadOutcome {
    bool read = false;
    QImage image;
    bool png = false;
};

// A file picture named by its items (path, icon number, size word); the
// failures are reported as 絵 reports them.
ReadOutcome readPictureFile(HandlerContext& context, const QStringList& items)
{
    const QString path = items.value(0);
    // A file name with an unquoted "\" evaluates to 0.
    if (path == u"0") {
        interpreter::ReportError(context, Message::NotFoundBackslash, platform::IconWarning, QString());
        return {};
    }
    // The icon's number: what is no 16-bit number is icon 0.
    qint16 iconIndex = 0;
    const QString index = items.value(1).trimmed();
    // For example "3" gives icon 3, while "abc" and "70000" (beyond 16 bits) both give icon 0.
    if (!language::IsNumericText(index) || !language::ToInt16(language::TextToNumber(index), iconIndex)) iconIndex = 0;
    const LoadedPicture loaded = LoadPictureFile(context.absolutePath(path), iconIndex, items.value(2).trimmed());
    switch (loaded.outcome) {
    case LoadedPicture::Loaded:
        return {true, loaded.image, loaded.png};
    case LoadedPicture::NotFound:
        interpreter::ReportError(context, Message::NotFound, platform::IconError, path);
        return {};
    // A ".png" without the signature fails with no message at all.
    case LoadedPicture::NotAPng:
        return {};
    case LoadedPicture::PngFailed:
        interpreter::ReportError(context, Message::PngReadFailed, platform::IconError, loaded.detail);
        return {};
    case LoadedPicture::Failed:
        break;
    }
    interpreter::ReportError(context, Message::UnknownCause, platform::IconWarning, loaded.detail);
    return {};
}

}  // namespace

bool ReadPicture(HandlerContext& context, ObjectRegistry& registry, const QString& text, QImage& image)
{
    QStringList items = interpreter::ValueListItems(text);
    for (QString& item : items) item = item.trimmed();
    // An empty first item reads nothing and reports nothing.
    if (items.value(0).isEmpty()) return false;
    if (ProgramObject* source = pictureSource(context, registry, items.value(0))) {
        image = PictureOf(*source);
        // A source object whose picture is null gives false without any report.
        return !image.isNull();
    }
    ReadOutcome outcome = readPictureFile(context, items);
    image = outcome.image;
    return outcome.read;
}

bool LoadPictureInto(HandlerContext& context, ObjectRegistry& registry, ProgramObject& destination, const QString& text,
                     bool listAsWritten)
{
    // Only this id is relied on after evaluation; `destination` is not touched again.
    const ObjectId id = destination.id;
    QStringList items = interpreter::ValueListItems(text);
    for (QString& item : items)
        item = listAsWritten ? interpreter::ResolveValue(context, item.trimmed()) : item.trimmed();
    const QString path = items.value(0);
    // With evaluation, the text stored is the evaluated items joined by commas with no spaces, so
    // items X and Y are kept as "X,Y".
    const QString written = listAsWritten ? items.join(u',') : text;
    // Evaluating the items may have run procedures that took the object away.
    ProgramObject* target = registry.object(id);
    if (!target) return false;
    if (path.isEmpty()) {
        AssignPicture(*target, QImage(), false);
        target->pictureText.clear();
        return true;
    }
    if (ProgramObject* source = pictureSource(context, registry, path)) {
        // Assigning an object its own picture would change nothing, so only pictureText is updated
        // then; a copied picture never resizes the control.
        if (source != target) AssignPicture(*target, PictureOf(*source), false);
        target->pictureText = written;
        return true;
    }
    const ReadOutcome outcome = readPictureFile(context, items);
    // On failure neither the picture nor pictureText changes.
    if (!outcome.read) return false;
    AssignPicture(*target, outcome.image, outcome.png);
    target->pictureText = written;
    return true;
}

}  // namespace qoz::objects
