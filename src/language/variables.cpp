/*
 * Finds, reads, stores and clears the program's variables through the engine's two tables. A
 * procedure's local table, when there is one, is searched before the global table. A store that
 * finds no variable in either table creates it in the global table, never in the local one.
 */
#include "language/variables.h"

#include "engine/engine.h"

namespace qoz::language {

Variable* FindVariable(engine::HandlerContext& context, const QString& name)
{
    // An empty name never matches, so neither table is hashed into.
    if (name.isEmpty()) return nullptr;
    engine::Engine& engine = *context.engine;
    if (engine.localVariables)
        if (Variable* local = engine.localVariables->find(name)) return local;
    return engine.globalVariables.find(name);
}

// Plain whole values. Row, column and key indexes come with the table and
// dictionary forms of values.
bool ReadVariable(engine::HandlerContext& context, const QString& name, const QString& index, QString& value)
{
    // Any index makes the read fail, so the caller gets the same answer as for an absent variable.
    if (!index.isEmpty()) return false;
    const Variable* variable = FindVariable(context, name);
    if (!variable) return false;
    value = variable->value;
    return true;
}

void AssignVariable(engine::HandlerContext& context, const QString& target, const QString& value)
{
    StoreVariable(context, target, value);
}

void StoreVariable(engine::HandlerContext& context, const QString& name, const QString& value)
{
    if (Variable* variable = FindVariable(context, name)) {
        variable->value = value;
        return;
    }
    context.engine->globalVariables.obtain(name).value = value;
}

void ClearVariables(engine::HandlerContext& context)
{
    context.engine->globalVariables.clear();
    // Resetting the pointer drops the local table as a whole, so later lookups go straight to the
    // global table.
    context.engine->localVariables.reset();
}

}  // namespace qoz::language
