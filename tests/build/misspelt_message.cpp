// Must not compile: a message the catalogue does not have.
#include "runtime/messages.h"

const auto message = qoz::runtime::Message::LabelNotFounded;
