// Must not compile: the language core reaches windows and controls only
// through interpreter/extensions.h.
#include "objects/object_registry.h"
