#include "functions/system_functions.h"

namespace qoz::functions {

void registerSystemFunctions(interpreter::HandlerBindings& bindings)
{
    registerPathFunctions(bindings);
    registerFileInformationFunctions(bindings);
    registerFileListFunctions(bindings);
}

}  // namespace qoz::functions
