#pragma once

#include "interpreter/handler_context.h"
#include "language/statement_record.h"

namespace qoz::interpreter {

// The handler a command sentence or a setting resolved to, kept in its
// record's memo so that later executions call it directly.
struct ResolvedHandler {
    CommandHandler handler = nullptr;
    BoundSide side;
};

struct Resolution {
    CommandHandler handler = nullptr;
    BoundSide side;
    // The statement has already been carried out during resolution (by a
    // plug-in object, the host or a user procedure): nothing is left to call.
    bool handled = false;
};

// Finds the handler of a command sentence: the command table, then plug-in
// objects, the host, the program's procedures and a substring search of the
// command names. A handler found in the table is cached in the record.
Resolution ResolveCommand(language::StatementRecord& record, HandlerContext& context);

}  // namespace qoz::interpreter
