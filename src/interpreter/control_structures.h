#pragma once

#include "language/statement_record.h"

namespace qoz::engine {
struct HandlerContext;
}

namespace qoz::interpreter {

// Runs a もし statement: its condition, then its single-line or block body.
void RunCondition(language::StatementRecord& record, engine::HandlerContext& context);

}  // namespace qoz::interpreter
