#pragma once

#include "language/statement_record.h"

namespace qoz::engine {

class Engine;

// Handed to every command handler next to its statement record.
struct HandlerContext {
    Engine* engine = nullptr;
    language::ProgramTable* programs = nullptr;
};

}  // namespace qoz::engine
