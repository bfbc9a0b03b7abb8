#pragma once

#include "interpreter/vocabulary.h"

namespace qoz::commands {

// 起動, 起動して待, 待て and 休憩.
void registerProcessCommands(interpreter::HandlerBindings& bindings);

// 再起動, ログオフ, 強制終了 and スタンバイ of the desktop session.
void registerSessionCommands(interpreter::HandlerBindings& bindings);

}  // namespace qoz::commands
