// Must not compile: the codecs see no operating-system service, so whatever
// links them alone (the container, qozlet-pack) links none of the platform's
// libraries.
#include "platform/platform.h"
