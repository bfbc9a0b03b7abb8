/*
 * Reads and writes マウスカーソル as a pointer number, or as the file name when the custom pointer is
 * chosen. For the main window the value is read from the engine settings rather than the object,
 * and each successful write to it updates both.
 */
#include "interpreter/handler.h"
#include "interpreter/mouse_pointer.h"
#include "objects/mouse_pointers.h"
#include "objects/property_support.h"

// マウスカーソル of every window and control. The main window's pointer is
// the one the function マウスカーソル and the setting of that name read and
// write, so the three always agree.
namespace qoz::objects {

using interpreter::HandlerContext;
using interpreter::MousePointerChoice;

namespace {

bool isMainWindow(PropertyTarget& target)
{
    return &target.object == &target.registry.mainWindow();
}

QString readPointer(PropertyTarget& target, HandlerContext& context, const QString&)
{
    if (isMainWindow(target)) {
        const interpreter::EngineSettings& settings = context.settings();
        return settings.mousePointer == interpreter::CustomMousePointer ? settings.mouseCursorFile
                                                                        : QString::number(settings.mousePointer);
    }
    return target.object.pointer == interpreter::CustomMousePointer ? target.object.pointerText
                                                                    : QString::number(target.object.pointer);
}

void writePointer(PropertyTarget& target, HandlerContext& context, const QString& value)
{
    const MousePointerChoice choice = interpreter::ReadMousePointer(value);
    // An unreadable value is dropped without a word, and the pointer stays as it was.
    if (choice.kind == MousePointerChoice::Invalid) return;
    QString file = choice.file;
    // 99 alone takes up the picture loaded last.
    if (choice.kind == MousePointerChoice::Number && choice.number == interpreter::CustomMousePointer)
        file = target.object.pointerText;
    const QString path = file.isEmpty() ? QString() : context.absolutePath(file);
    // Nothing is recorded unless the widget took the pointer, so a picture that fails to load
    // keeps the old number and file.
    if (!ApplyMousePointer(*target.object.widget, choice.number, path)) return;
    target.object.pointer = choice.number;
    // Only a named file replaces the remembered file; a plain number keeps it for a later custom
    // choice.
    if (choice.kind == MousePointerChoice::File) target.object.pointerText = file;
    if (isMainWindow(target)) {
        context.settings().mousePointer = choice.number;
        context.settings().mouseCursorFile = target.object.pointerText;
    }
}

constexpr ObjectPropertyRow Pointer[] = {
    {u"マウスカーソル", &readPointer, &writePointer},
};

}  // namespace

std::span<const ObjectPropertyRow> PointerRows()
{
    return Pointer;
}

}  // namespace qoz::objects
