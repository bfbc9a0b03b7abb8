#pragma once

#include "interpreter/vocabulary.h"

namespace qoz::functions {

// 応答 (それ): the result that the last command or user function left.
void registerResultFunctions(interpreter::HandlerBindings& bindings);

}  // namespace qoz::functions
