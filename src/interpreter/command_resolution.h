#pragma once

#include "language/statement_record.h"

namespace qoz::engine {
struct HandlerContext;
}

namespace qoz::interpreter {

struct Resolution {
    language::CommandHandler handler = nullptr;
    // The statement has already been carried out during resolution (by a
    // plug-in object, the host or a user procedure): nothing is left to call.
    bool handled = false;
};

// Finds the handler of a command sentence: the command table, then plug-in
// objects, the host, the program's procedures and a substring search of the
// command names. A handler found in the table is cached in the record.
Resolution ResolveCommand(language::StatementRecord& record, engine::HandlerContext& context);

}  // namespace qoz::interpreter
