#pragma once

#include "interpreter/vocabulary.h"

namespace qoz::commands {

// 入れ, 計算, 足せ, 引け, 辞書保存, 辞書初期化, 呼び出せ and the setting
// ここだけの変数.
void registerVariableCommands(interpreter::HandlerBindings& bindings);

}  // namespace qoz::commands
