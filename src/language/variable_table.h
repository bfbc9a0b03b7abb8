#pragma once

#include <QHash>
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
        return it == variables_.end() ? nullptr : &*it;
    }
    // By a key already folded with keyOf.
    const Variable* findKey(const QString& key) const
    {
        auto it = variables_.constFind(key);
        return it == variables_.constEnd() ? nullptr : &*it;
    }
    Variable* findKey(const QString& key)
    {
        auto it = variables_.find(key);
        return it == variables_.end() ? nullptr : &*it;
    }
    // The variable, created empty when absent.
    Variable& obtain(const QString& name)
    {
        const QString key = keyOf(name);
        auto it = variables_.find(key);
        if (it == variables_.end()) it = variables_.insert(key, Variable{name, QString()});
        return *it;
    }
    Variable& obtainKey(const QString& key, const QString& name)
    {
        auto it = variables_.find(key);
        if (it == variables_.end()) it = variables_.insert(key, Variable{name, QString()});
        return *it;
    }
    // A new empty entry, replacing any entry of the same name.
    Variable& declare(const QString& name) { return *variables_.insert(keyOf(name), Variable{name, QString()}); }
    void clear() { variables_.clear(); }
    qsizetype size() const { return variables_.size(); }

private:
    QHash<QString, Variable> variables_;
};

}  // namespace qoz::language
