/*
 * Fills one set of handler bindings with the core's commands, settings and functions by calling
 * each group's registration in turn, and binds the エラー setting to its own handler.
 */
#include "interpreter/core_handlers.h"

#include "engine/engine.h"
#include "engine/wait_command.h"
#include "functions/function_registry.h"
#include "interpreter/control_structures.h"
#include "interpreter/display_command.h"
#include "interpreter/procedures.h"
#include "interpreter/messages.h"
#include "interpreter/settings.h"
#include "interpreter/variable_commands.h"

namespace qoz::interpreter {

namespace {

// Passes the statement's object straight to ApplyErrorSetting on the handler context's engine.
void errorSetting(language::StatementRecord& record, engine::HandlerContext& context)
{
    ApplyErrorSetting(*context.engine, record.object);
}

}  // namespace

void registerCoreHandlers(HandlerBindings& bindings)
{
    registerDisplayCommand(bindings);
    registerControlCommands(bindings);
    registerProcedureCommands(bindings);
    engine::registerWaitCommand(bindings);
    registerVariableCommands(bindings);
    bindings.setting(QStringLiteral("エラー"), &errorSetting);
    registerSettings(bindings);
    functions::registerFunctions(bindings);
}

}  // namespace qoz::interpreter
