#pragma once

#include "interpreter/vocabulary.h"

namespace qoz::interpreter {

// The handlers of the language core (engine, language, interpreter,
// functions). Subsystems outside the core add theirs to the same bindings.
void registerCoreHandlers(HandlerBindings& bindings);

}  // namespace qoz::interpreter
