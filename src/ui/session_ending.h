#pragma once

#include "interpreter/extensions.h"

namespace qoz::ui {

// Ends or suspends the desktop session through systemd-logind on the system
// bus. Its requests are interactive, so the desktop's authorisation agent
// asks the user where the policy wants that. A console run never asks.
class SessionEnding : public interpreter::SessionControl {
public:
    explicit SessionEnding(bool console) : console_(console) {}
    bool endSession(interpreter::SessionEnd kind) override;

private:
    bool console_;
};

}  // namespace qoz::ui
