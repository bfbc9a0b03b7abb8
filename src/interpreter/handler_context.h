#pragma once

#include "language/statement_record.h"

namespace qoz::interpreter {

class Engine;
struct HandlerContext;

// A command or setting handler. Handlers ask for their particles themselves,
// evaluate them and report what the user must see; they never throw.
using CommandHandler = void (*)(language::StatementRecord&, HandlerContext&);

// Handed to every command handler next to its statement record.
struct HandlerContext {
    Engine* engine = nullptr;
};

}  // namespace qoz::interpreter
