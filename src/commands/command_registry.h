#pragma once

#include "interpreter/vocabulary.h"

namespace qoz::commands {

// Binds every command and setting handler of the built-in library.
void registerCommands(interpreter::HandlerBindings& bindings);

// 宣言, 日本語処理
void registerProcedureCommands(interpreter::HandlerBindings& bindings);

}  // namespace qoz::commands
