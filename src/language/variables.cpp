#include "language/variables.h"

#include "engine/engine.h"

namespace qoz::language {

// The plain global table. Indexes, dictionaries, structures and local scopes
// are added by the variable subsystem.
bool ReadVariable(engine::HandlerContext& context, const QString& name, const QString& index, QString& value)
{
    if (!index.isEmpty()) return false;
    const auto& table = context.engine->globalVariables;
    const auto it = table.constFind(name.toCaseFolded());
    if (it == table.constEnd()) return false;
    value = *it;
    return true;
}

void AssignVariable(engine::HandlerContext& context, const QString& name, const QString& value)
{
    context.engine->globalVariables.insert(name.toCaseFolded(), value);
}

void ClearVariables(engine::HandlerContext& context)
{
    context.engine->globalVariables.clear();
}

}  // namespace qoz::language
