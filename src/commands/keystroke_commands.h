#pragma once

#include "interpreter/vocabulary.h"

namespace qoz::commands {

// 入力 (keystrokes for the active window or another application) and
// アクティブ (another application's window brought to the front)
void registerKeystrokeCommands(interpreter::HandlerBindings& bindings);

}  // namespace qoz::commands
