#pragma once

#include "interpreter/extensions.h"
#include "interpreter/handler_context.h"
#include "interpreter/vocabulary.h"

namespace qoz::interpreter {

// Something that acts on a run from outside the interpreter and must know
// which run that is (the window side's events, an input script): told of the
// run's context when a run time is put together, and of none before it goes.
class RunAttachment {
public:
    virtual ~RunAttachment() = default;
    // nullptr: the run is going away; nothing may reach it any more.
    virtual void attach(HandlerContext* run) = 0;
};

// The parts of a run time above the language core, as one: they bind their
// own rows (each with the subsystem it works on), they are the engine's
// extensions, and they are attached to the run.
class RunTimeSide : public RunAttachment {
public:
    virtual void bindRows(HandlerBindings& bindings) = 0;
    virtual Extensions& extensions() = 0;
};

}  // namespace qoz::interpreter
