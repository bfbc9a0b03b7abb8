#pragma once

#include "interpreter/vocabulary.h"

namespace qoz::interpreter {

// 呼び出せ: calls a function of a shared library.
void registerLibraryCallCommand(HandlerBindings& bindings);

}  // namespace qoz::interpreter
