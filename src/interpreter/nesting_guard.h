#pragma once

#include "interpreter/engine.h"
#include "interpreter/handler_failure.h"

namespace qoz::interpreter {

// Every run of statements enters the interpreter under a NestingGuard: the
// run itself (Engine::RunStatements), a procedure body (a call, an event, the
// error handler, the progress procedure: RunProcedure), a text run as program
// and a nested run of another program (both through RunStatements), and a
// host's statement (Engine::RunComnd). The first guard is the run; every
// guard taken inside it is a re-entry and counts against
// Engine::NestingLimit, so a recursion through any mix of them is stopped
// with message 95 before the native stack runs out. ExecuteStatement insists
// that a guard is held, so a new way in cannot forget it.
//
// A procedure's body evaluates its own values: calls nested in their
// arguments are counted afresh inside it.
class NestingGuard {
public:
    explicit NestingGuard(Engine& engine) : engine_(engine), outermost_(engine.flow.nestingDepth == 0)
    {
        if (engine_.flow.nestingDepth > Engine::NestingLimit) engine_.reportRunawayNesting();
        ++engine_.flow.nestingDepth;
        ++engine_.flow.runsEntered;
        engine_.flow.callNesting = 0;
    }
    ~NestingGuard()
    {
        --engine_.flow.nestingDepth;
        engine_.flow.callNesting = callNesting_;
    }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

    // Whether this guard is the run itself rather than a re-entry.
    bool outermost() const { return outermost_; }

    // Runs `body` under the guard. A runaway recursion abandons everything
    // up to the outermost guard, which contains it so that its caller goes
    // on (the next top-level statement, or the host). Returns false when a
    // runaway was contained here.
    template <typename Body>
    bool run(Body&& body)
    {
        if (!outermost_) {
            body();
            return true;
        }
        try {
            body();
        } catch (const RunawayNesting&) {
            return false;
        }
        return true;
    }

private:
    Engine& engine_;
    bool outermost_;
    int callNesting_ = engine_.flow.callNesting;
};

}  // namespace qoz::interpreter
