#pragma once

#include "language/text_hash.h"

#include <unordered_map>
#include "language/name_key.h"
#include <QString>

namespace qoz::language {

struct Variable {
    QString name;   // as first written
    QString value;
};

// A name-keyed table of variables; names compare without regard to letter case.
class VariableTable {
public:
    static QString keyOf(const QString& name) { return NameKey(name); }

    Variable* find(const QString& name)
    {
        auto it = variables_.find(keyOf(name));
        return it == variables_.end() ? nullptr : &it->second;
    }
    // By a key already folded with keyOf.
    const Variable* findKey(const QString& key) const
    {
        auto it = variables_.find(key);
        return it == variables_.end() ? nullptr : &it->second;
    }
    Variable* findKey(const QString& key)
    {
        auto it = variables_.find(key);
        return it == variables_.end() ? nullptr : &it->second;
    }
    // The variable, created empty when absent.
    Variable& obtain(const QString& name)
    {
        const QString key = keyOf(name);
        auto it = variables_.find(key);
        if (it == variables_.end()) it = variables_.emplace(key, Variable{name, QString()}).first;
        return it->second;
    }
    Variable& obtainKey(const QString& key, const QString& name)
    {
        auto it = variables_.find(key);
        if (it == variables_.end()) it = variables_.emplace(key, Variable{name, QString()}).first;
        return it->second;
    }
    // A new empty entry, replacing any entry of the same name.
    Variable& declare(const QString& name)
    {
        return variables_.insert_or_assign(keyOf(name), Variable{name, QString()}).first->second;
    }
    void clear() { variables_.clear(); }
    qsizetype size() const { return qsizetype(variables_.size()); }

private:
    std::unordered_map<QString, Variable, TextHash> variables_;
};

}  // namespace qoz::language
