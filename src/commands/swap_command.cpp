// 交換: two variables trade their values.

#include "commands/search_commands.h"

#include "interpreter/handler.h"
#include "interpreter/value_resolver.h"
#include "interpreter/variables.h"
#include "language/particles.h"

#include <utility>

namespace qoz::commands {

namespace {

// AとBを交換. Two existing variables trade what they hold, a table's rows or
// a list's cells included, without their texts being joined or copied; any
// other pair (an indexed cell, a name not yet a variable) is read as values
// are read and assigned crosswise.
void swapValues(language::StatementRecord& record, interpreter::HandlerContext& context)
{
    QString with = QStringLiteral("と");
    language::QueryParticles(record, {&with});
    const QString other = record.object;
    if (with.isEmpty() || other.isEmpty()) return;
    language::Variable* first = interpreter::FindVariable(context, with);
    language::Variable* second = interpreter::FindVariable(context, other);
    if (first && second) {
        if (first == second) return;
        language::Variable held = std::move(*first);
        *first = std::move(*second);
        *second = std::move(held);
        std::swap(first->name, second->name);  // each keeps its own name
        return;
    }
    const QString firstValue = interpreter::ResolveValue(context, with);
    const QString secondValue = interpreter::ResolveValue(context, other);
    interpreter::AssignVariable(context, with, secondValue);
    interpreter::AssignVariable(context, other, firstValue);
}

}  // namespace

void registerSwapCommand(interpreter::HandlerBindings& bindings)
{
    static constexpr interpreter::CommandRow Commands[] = {
        {u"交換", &swapValues},
    };
    bindings.add(Commands);
}

}  // namespace qoz::commands
