#pragma once

#include "interpreter/engine.h"

namespace qoz::interpreter {

// Counts how deeply procedure calls and evaluations are nested. Past the
// limit the whole top-level statement is abandoned with a message, well
// before the native stack runs out.
class NestingGuard {
public:
    explicit NestingGuard(Engine& engine) : engine_(engine)
    {
        if (++engine_.flow.nestingDepth > Engine::NestingLimit) {
            --engine_.flow.nestingDepth;
            engine_.reportRunawayNesting();
        }
    }
    ~NestingGuard() { --engine_.flow.nestingDepth; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    Engine& engine_;
};

}  // namespace qoz::interpreter
