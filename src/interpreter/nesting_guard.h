#pragma once

#include "interpreter/engine.h"

namespace qoz::interpreter {

// Counts how deeply procedure calls and evaluations are nested. Past the
// limit the whole top-level statement is abandoned with a message, well
// before the native stack runs out. A procedure's body evaluates its own
// values: calls nested in them are counted from none.
class NestingGuard {
public:
    explicit NestingGuard(Engine& engine) : engine_(engine)
    {
        if (++engine_.flow.nestingDepth > Engine::NestingLimit) {
            --engine_.flow.nestingDepth;
            engine_.reportRunawayNesting();
        }
        engine_.flow.callNesting = 0;
    }
    ~NestingGuard()
    {
        --engine_.flow.nestingDepth;
        engine_.flow.callNesting = callNesting_;
    }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    Engine& engine_;
    int callNesting_ = engine_.flow.callNesting;
};

}  // namespace qoz::interpreter
