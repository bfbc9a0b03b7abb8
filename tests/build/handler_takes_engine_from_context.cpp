// A handler that asks its context for the engine behind it: the context
// keeps it to itself.
#include "interpreter/handler.h"

namespace {

void peek(qoz::language::StatementRecord&, qoz::interpreter::HandlerContext& context)
{
    (void)context.engine_;
}

}  // namespace

void (*probe)(qoz::language::StatementRecord&, qoz::interpreter::HandlerContext&) = &peek;
