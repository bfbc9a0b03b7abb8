#pragma once

#include "interpreter/vocabulary.h"

namespace qoz::functions {

// 辞書 and 辞書一覧.
void registerDictionaryFunctions(interpreter::HandlerBindings& bindings);

}  // namespace qoz::functions
