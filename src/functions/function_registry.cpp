#include "functions/function_registry.h"

#include "functions/result_functions.h"

namespace qoz::functions {

void registerFunctions(interpreter::HandlerBindings& bindings)
{
    registerResultFunctions(bindings);
}

}  // namespace qoz::functions
