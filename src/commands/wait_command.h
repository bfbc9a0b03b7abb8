#pragma once

#include "interpreter/vocabulary.h"

namespace qoz::interpreter {
class Engine;
}

namespace qoz::commands {

// Lets window messages run, 20 ms at a time, until the run is stopped or
// nothing is left that could deliver an event.
void EventWaitLoop(interpreter::HandlerContext& context);

// 待機
void registerWaitCommand(interpreter::HandlerBindings& bindings);

}  // namespace qoz::commands
