#pragma once

#include "interpreter/vocabulary.h"

namespace qoz::commands {

// 再生, リピート再生, 一時停止, 再開, 停止 and 命令
void registerMediaCommands(interpreter::HandlerBindings& bindings);

}  // namespace qoz::commands
