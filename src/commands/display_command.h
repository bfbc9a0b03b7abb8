#pragma once

#include "interpreter/vocabulary.h"

namespace qoz::commands {

// 表示: shows a text in a message box (windows and the tray come with their
// subsystems).
void registerDisplayCommand(interpreter::HandlerBindings& bindings);

}  // namespace qoz::commands
