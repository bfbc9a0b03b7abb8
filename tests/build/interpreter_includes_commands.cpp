// Must not compile: the interpreter sees no header of the built-in commands.
#include "commands/settings.h"
