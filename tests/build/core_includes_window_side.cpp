// Must not compile: the language core sees no header of the window side.
#include "ui/widgets_platform.h"
