#pragma once

#include "interpreter/extensions.h"
#include "ui/desktop_services.h"

namespace qoz::ui {

// Everything of the window side that the language core may reach, installed
// on the engine by the executable. Parts that do not exist yet stay none.
class WindowSide : public interpreter::Extensions {
public:
    interpreter::DesktopAccess* desktop() override { return &desktop_; }

private:
    DesktopServices desktop_;
};

}  // namespace qoz::ui
