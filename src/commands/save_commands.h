#pragma once

#include "interpreter/vocabulary.h"

namespace qoz::commands {

// 保存 and 追加保存: texts and byte lists written to files, whole or added
// at the end or after a line.
void registerSaveCommands(interpreter::HandlerBindings& bindings);

}  // namespace qoz::commands
