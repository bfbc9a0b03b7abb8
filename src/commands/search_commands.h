#pragma once

#include "interpreter/vocabulary.h"

namespace qoz::commands {

// 検索, 置き換え, パターン検索, パターンサブマッチ, 並び替え and 交換.
void registerSearchCommands(interpreter::HandlerBindings& bindings);

// 並び替え
void registerSortCommand(interpreter::HandlerBindings& bindings);
// パターン検索, パターンサブマッチ
void registerPatternCommands(interpreter::HandlerBindings& bindings);
// 交換
void registerSwapCommand(interpreter::HandlerBindings& bindings);

}  // namespace qoz::commands
