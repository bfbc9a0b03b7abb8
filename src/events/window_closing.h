#pragma once

#include "objects/program_object.h"

class QCloseEvent;

namespace qoz::events {

class EventRunner;

// A window about to close: its を閉じる runs first; a close by the user is
// refused once after 閉じない; closing the program's last window ends the
// run. True when the close is refused.
bool WindowClosing(EventRunner& runner, objects::ProgramObject& window, QCloseEvent& event);

}  // namespace qoz::events
