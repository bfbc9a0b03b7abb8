#pragma once

#include "interpreter/vocabulary.h"

namespace qoz::printing {

class PrintingSide;

// 印刷, bound with the printing side.
void registerPrintCommand(interpreter::HandlerBindings& bindings, PrintingSide& side);

}  // namespace qoz::printing
