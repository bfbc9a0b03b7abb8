// Must not compile: the language layer sees no header of the interpreter.
#include "interpreter/engine.h"
