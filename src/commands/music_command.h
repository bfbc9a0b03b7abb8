#pragma once

#include "interpreter/vocabulary.h"

namespace qoz::commands {

// 演奏
void registerMusicCommand(interpreter::HandlerBindings& bindings);

}  // namespace qoz::commands
