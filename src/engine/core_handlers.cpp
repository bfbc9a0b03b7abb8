/*
 * Fills one bindings table with the control commands, the commands and the functions, for other
 * subsystems to extend.
 */
#include "engine/core_handlers.h"

#include "commands/command_registry.h"
#include "functions/function_registry.h"
#include "interpreter/control_structures.h"

namespace qoz::engine {

void registerCoreHandlers(interpreter::HandlerBindings& bindings)
{
    interpreter::registerControlCommands(bindings);
    commands::registerCommands(bindings);
    functions::registerFunctions(bindings);
}

}  // namespace qoz::engine
