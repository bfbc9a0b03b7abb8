#pragma once

#include "language/statement_record.h"

namespace qoz::interpreter {

class HandlerContext;

// An assignment to a variable (name＝value, name は、value), whole or by
// index.
void RunAssignment(language::StatementRecord& record, HandlerContext& context);

}  // namespace qoz::interpreter
