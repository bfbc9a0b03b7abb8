#pragma once

#include "interpreter/vocabulary.h"

namespace qoz::functions {

// Functions over tables kept as texts (rows at CR LF, cells at ","):
// counting, columns, searching, filtering, deleting, inserting, processing
// and summarising.
void registerTableFunctions(interpreter::HandlerBindings& bindings);

}  // namespace qoz::functions
