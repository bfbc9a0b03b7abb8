/*
 * 応答 hands the program the result that the last command or user function left in the context.
 */
#include "functions/result_functions.h"

#include "interpreter/handler.h"

namespace qoz::functions {

namespace {

void answer(interpreter::HandlerContext& context, const QString&, QString& result)
{
    // The handler reads the result the context holds and ignores its arguments.
    result = context.result();
}

}  // namespace

void registerResultFunctions(interpreter::HandlerBindings& bindings)
{
    static constexpr interpreter::FunctionRow Functions[] = {
        {u"応答", &answer},
    };
    bindings.add(Functions);
}

}  // namespace qoz::functions
