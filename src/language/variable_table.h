#pragma once

#include "language/name_key.h"
#include "language/number_text.h"
#include "language/text_hash.h"

#include <QString>

#include <cmath>
#include <unordered_map>

namespace qoz::language {

// A variable: a name and a text value. Its number (the value read as a
// number) is remembered until the value changes, and a whole number computed
// by the program is kept as a number until its text is asked for, so a
// counting loop neither writes nor reads digits on every pass.
class Variable {
public:
    Variable(QString name, QString value) : name(std::move(name)), value_(std::move(value)) {}

    QString name;  // as first written

    const QString& value() const
    {
        if (textStale_) {
            value_ = FormatNumber(number_);
            textStale_ = false;
        }
        return value_;
    }
    void setValue(QString value)
    {
        value_ = std::move(value);
        numberKnown_ = false;
        textStale_ = false;
    }
    // Stores a computed number: the same as storing FormatNumber of it.
    void setNumber(double number)
    {
        // Whole numbers below 10^15 read back exactly from their text, so
        // the text can wait; any other number is written at once.
        if (std::fabs(number) < 1e15 && number == std::trunc(number)) {
            number_ = number == 0 ? 0.0 : number;
            numberKnown_ = true;
            textStale_ = true;
        } else {
            setValue(FormatNumber(number));
        }
    }
    void append(const QString& text)
    {
        value();
        value_ += text;
        numberKnown_ = false;
    }
    // TextToNumber of the value.
    double number() const
    {
        if (!numberKnown_) {
            number_ = TextToNumber(value_);
            numberKnown_ = true;
        }
        return number_;
    }

private:
    mutable QString value_;
    mutable double number_ = 0;
    mutable bool numberKnown_ = false;
    mutable bool textStale_ = false;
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
