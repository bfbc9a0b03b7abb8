// What the last window event left: the mouse button, the key, the pointer's
// place on the object and the files dropped on it. The window side sets them
// before it runs an event procedure.

#include "functions/system_functions.h"

#include "interpreter/handler.h"

namespace qoz::functions {

namespace {

void pressedButton(interpreter::HandlerContext& context, const QString&, QString& result)
{
    result = context.events().pressedButton;
}

void pressedKey(interpreter::HandlerContext& context, const QString&, QString& result)
{
    result = context.events().pressedKey;
}

void mouseX(interpreter::HandlerContext& context, const QString&, QString& result)
{
    result = QString::number(context.events().mouseX);
}

void mouseY(interpreter::HandlerContext& context, const QString&, QString& result)
{
    result = QString::number(context.events().mouseY);
}

void droppedFiles(interpreter::HandlerContext& context, const QString&, QString& result)
{
    result = context.events().droppedFiles;
}

}  // namespace

void registerEventFunctions(interpreter::HandlerBindings& bindings)
{
    static constexpr interpreter::FunctionRow Functions[] = {
        {u"押したボタン", &pressedButton},
        {u"押したキー", &pressedKey},
        {u"マウスの横", &mouseX},
        {u"マウスの縦", &mouseY},
        {u"ドロップされたファイル", &droppedFiles},
    };
    bindings.add(Functions);
}

}  // namespace qoz::functions
