// Must not compile: the MIDI library lies below the interpreter, whose run
// state holds its output.
#include "interpreter/engine.h"
