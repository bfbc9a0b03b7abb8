#include "functions/result_functions.h"

#include "engine/engine.h"

namespace qoz::functions {

namespace {

void answer(engine::HandlerContext& context, const QString&, QString& result)
{
    result = context.engine->ResultRegister;
}

}  // namespace

void registerResultFunctions(interpreter::HandlerBindings& bindings)
{
    bindings.function(QStringLiteral("応答"), &answer);
}

}  // namespace qoz::functions
