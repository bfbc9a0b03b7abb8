#pragma once

#include "engine/start_up.h"

#include <QString>

namespace qoz::app {

// Runs the program that the plan names and returns the exit status: 0 when
// the run showed no error message, 1 when it did, 2 when "/run" has no file,
// 66 when the program file or the input script cannot be read. The plain run time without a file asks
// for one first (a dialog, or in console mode a line of stdin); cancelling ends with 0. `inputScript`
// names the script of --inject that acts on the program's windows; empty: none.
int runLaunchPlan(const engine::LaunchPlan& plan, bool console, const QString& executablePath,
                  const QString& inputScript = QString());

// `--set-protection LIST`: stores the protection setting for a list of flag
// numbers such as "1,3" ("" removes the setting). Returns the exit status.
int setProtection(const QString& list);

}  // namespace qoz::app
