// A command handler that reaches past its context into the run state: the
// engine's own header does not build outside the interpreter.
#include "interpreter/engine.h"
#include "interpreter/handler.h"

namespace {

void stopEverything(qoz::language::StatementRecord&, qoz::interpreter::HandlerContext& context)
{
    qoz::interpreter::EngineOf(context).flow.CurrentLine = 0;
}

}  // namespace

void (*probe)(qoz::language::StatementRecord&, qoz::interpreter::HandlerContext&) = &stopEverything;
