#pragma once

#include "engine/engine.h"
#include "language/variable_table.h"

#include <QString>

// The program's variables: the global table and, inside a procedure call or
// after ここだけの変数, a local table that is looked at first.
namespace qoz::language {

// The variable of that name, local first, or nullptr.
Variable* FindVariable(engine::HandlerContext& context, const QString& name);

// The same by a lookup key (VariableTable::keyOf of the name). Inline: it
// runs for every variable an expression reads.
inline Variable* FindVariableByKey(engine::Engine& engine, const QString& key)
{
    if (engine.localVariables)
        if (Variable* local = engine.localVariables->findKey(key)) return local;
    return engine.globalVariables.findKey(key);
}

// Where a whole value is stored: the local variable of that key, else the
// global one, created when absent.
inline Variable& ObtainVariableByKey(engine::Engine& engine, const QString& key, const QString& name)
{
    if (engine.localVariables)
        if (Variable* local = engine.localVariables->findKey(key)) return *local;
    return engine.globalVariables.obtainKey(key, name);
}

// The value of a variable, whole or by row/column/key index; false when no
// variable of that name exists.
bool ReadVariable(engine::HandlerContext& context, const QString& name, const QString& index, QString& value);

// Assigns to a variable name, optionally followed by an index in brackets.
void AssignVariable(engine::HandlerContext& context, const QString& target, const QString& value);

// Stores a whole value under a name: local first, else global (created there).
void StoreVariable(engine::HandlerContext& context, const QString& name, const QString& value);

// Empties the global table and drops the local one.
void ClearVariables(engine::HandlerContext& context);

}  // namespace qoz::language
