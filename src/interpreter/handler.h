#pragma once

// What a handler of a command, function, setting or property sees of the
// run: its context and the run's values it may read through it. The
// interpreter's own header (interpreter/engine.h) is not among them.
#include "interpreter/communication.h"
#include "interpreter/engine_settings.h"
#include "interpreter/extensions.h"
#include "interpreter/handler_context.h"
#include "interpreter/run_state.h"
#include "interpreter/vocabulary.h"
#include "language/memo.h"
#include "runtime/messages.h"
