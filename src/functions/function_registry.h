#pragma once

#include "interpreter/vocabulary.h"

namespace qoz::functions {

// Binds every built-in function of the language core to its name.
void registerFunctions(interpreter::HandlerBindings& bindings);

}  // namespace qoz::functions
