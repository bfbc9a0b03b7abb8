#pragma once

#include "interpreter/engine.h"
#include "language/variable_table.h"

#include <QString>

// The program's variables: the global table and, inside a procedure call or
// after ここだけの変数, a local table that is looked at first.
namespace qoz::interpreter {

// The variable of that name, local first, or nullptr.
language::Variable* FindVariable(HandlerContext& context, const QString& name);

// The same by a lookup key (VariableTable::keyOf of the name). Inline: it
// runs for every variable an expression reads.
inline language::Variable* FindVariableByKey(Engine& engine, const QString& key)
{
    if (engine.values.localVariables)
        if (language::Variable* local = engine.values.localVariables->findKey(key)) return local;
    return engine.values.globalVariables.findKey(key);
}

// Where a whole value is stored: the local variable of that key, else the
// global one, created when absent.
inline language::Variable& ObtainVariableByKey(Engine& engine, const QString& key, const QString& name)
{
    if (engine.values.localVariables)
        if (language::Variable* local = engine.values.localVariables->findKey(key)) return *local;
    return engine.values.globalVariables.obtainKey(key, name);
}

// The value of a variable, whole or by row/column/key index; false when no
// variable of that name exists.
bool ReadVariable(HandlerContext& context, const QString& name, const QString& index, QString& value);
// The same by a lookup key (VariableTable::keyOf of the name).
bool ReadVariableByKey(HandlerContext& context, const QString& key, const QString& index, QString& value);

// Assigns to a variable name, optionally followed by an index in brackets.
void AssignVariable(HandlerContext& context, const QString& target, const QString& value);

// Stores a whole value under a name: local first, else global (created there).
void StoreVariable(HandlerContext& context, const QString& name, const QString& value);

// Empties the global table and drops the local one.
void ClearVariables(HandlerContext& context);

}  // namespace qoz::interpreter
