#pragma once

#include "interpreter/vocabulary.h"

namespace qoz::engine {

// The handlers of the language core (engine, language, interpreter,
// functions). Subsystems outside the core add theirs to the same bindings.
void registerCoreHandlers(interpreter::HandlerBindings& bindings);

}  // namespace qoz::engine
