// 環境変数: the value of a variable of the process's environment.

#include "functions/string_arguments.h"
#include "functions/system_functions.h"

#include <QtGlobal>

namespace qoz::functions {

namespace {

// A variable that does not exist gives the empty text.
void environmentVariable(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    const QString name = wholeText(context, arguments);
    if (!name.isEmpty()) result = qEnvironmentVariable(name.toLocal8Bit().constData());
}

}  // namespace

void registerEnvironmentFunctions(interpreter::HandlerBindings& bindings)
{
    static constexpr interpreter::FunctionRow Functions[] = {
        {u"環境変数", &environmentVariable},
    };
    bindings.add(Functions);
}

}  // namespace qoz::functions
