#pragma once

#include "interpreter/vocabulary.h"

namespace qoz::commands {

// 圧縮 and 解凍 (zip, 7z and the tar family written; every format libarchive
// reads extracted) and バックアップ (newer files copied into a folder tree).
void registerArchiveCommands(interpreter::HandlerBindings& bindings);

}  // namespace qoz::commands
