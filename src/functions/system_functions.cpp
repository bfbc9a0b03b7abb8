/*
 * Gathers the system function groups into one registration call, passing the same bindings to each
 * group's register function in turn, so callers need only registerSystemFunctions.
 */
#include "functions/system_functions.h"

namespace qoz::functions {

void registerSystemFunctions(interpreter::HandlerBindings& bindings)
{
    registerPathFunctions(bindings);
    registerFileInformationFunctions(bindings);
    registerFileListFunctions(bindings);
    registerEngineInformationFunctions(bindings);
    registerEnvironmentFunctions(bindings);
    registerQuestionFunctions(bindings);
    registerDesktopFunctions(bindings);
    registerKnownFolderFunctions(bindings);
    registerStoredSettingFunctions(bindings);
    registerEventFunctions(bindings);
}

}  // namespace qoz::functions
