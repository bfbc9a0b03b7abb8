#pragma once

#include "interpreter/vocabulary.h"

namespace qoz::commands {

// Binds every command and setting handler of the built-in library.
void registerCommands(interpreter::HandlerBindings& bindings);

}  // namespace qoz::commands
