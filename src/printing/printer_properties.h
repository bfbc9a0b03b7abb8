#pragma once

#include "objects/pseudo_objects.h"

namespace qoz::printing {

class PrintingSide;

// The properties of the object プリンタ: the current printer's settings and
// the page margins, read and set through the printing side.
const objects::PseudoObjectKind<PrintingSide>& PrinterKind();

}  // namespace qoz::printing
