#pragma once

#include "interpreter/engine.h"
#include "language/variable_table.h"

#include <QString>

// The interpreter's own way to its variables' tables, by lookup key.
namespace qoz::interpreter {

// The variable of a lookup key (VariableTable::keyOf of the name), local
// first, or nullptr. Inline: it
// runs for every variable an expression reads.
inline language::Variable* FindVariableByKey(Engine& engine, const QString& key, std::size_t hash)
{
    if (engine.values.localVariables)
        if (language::Variable* local = engine.values.localVariables->findHashed(key, hash)) return local;
    return engine.values.globalVariables.findHashed(key, hash);
}
// The same, hashing the key once for both tables, and not at all when both
// are empty.
inline language::Variable* FindVariableByKey(Engine& engine, const QString& key)
{
    language::VariableTable* local = engine.values.localVariables.get();
    if ((!local || local->size() == 0) && engine.values.globalVariables.size() == 0) return nullptr;
    return FindVariableByKey(engine, key, language::VariableTable::hashOf(key));
}

// Where a whole value is stored: the local variable of that key, else the
// global one, created when absent.
inline language::Variable& ObtainVariableByKey(Engine& engine, const QString& key, const QString& name)
{
    if (engine.values.localVariables)
        if (language::Variable* local = engine.values.localVariables->findKey(key)) return *local;
    return engine.values.globalVariables.obtainKey(key, name);
}

}  // namespace qoz::interpreter
