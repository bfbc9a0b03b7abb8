#pragma once

#include "interpreter/vocabulary.h"

namespace qoz::commands {

// 呼び出せ: calls a function of a shared library.
void registerLibraryCallCommand(interpreter::HandlerBindings& bindings);

}  // namespace qoz::commands
