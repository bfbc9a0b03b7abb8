// Must not compile: the objects sit beside ui/, below the executable that
// puts the two together.
#include "ui/window_side.h"
