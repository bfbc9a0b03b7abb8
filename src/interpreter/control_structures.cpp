/*
 * Hands one set of bindings to each control command group in turn: loops, switch, flow, procedures
 * and programs.
 */
#include "interpreter/control_structures.h"

namespace qoz::interpreter {

void registerControlCommands(HandlerBindings& bindings)
{
    registerLoopCommand(bindings);
    registerSwitchCommand(bindings);
    registerFlowCommands(bindings);
    registerProcedureCommands(bindings);
    registerProgramCommands(bindings);
}

}  // namespace qoz::interpreter
