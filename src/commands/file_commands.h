#pragma once

#include "interpreter/vocabulary.h"

namespace qoz::commands {

// コピー, 移動, 削除 (files, name patterns, empty folders, registry keys,
// setting-file entries and file associations), ファイル属性変更, 関連づけ and
// the folder and shortcut forms of 作れ.
void registerFileCommands(interpreter::HandlerBindings& bindings);

// 開け: a document opened with the desktop's program for it.
void registerOpenCommand(interpreter::HandlerBindings& bindings);

}  // namespace qoz::commands
