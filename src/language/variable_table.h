#pragma once

#include "language/name_key.h"
#include "language/number_text.h"
#include "language/structured_value.h"
#include "language/text_hash.h"

#include <QString>

#include <cmath>
#include <memory>
#include <unordered_map>

namespace qoz::language {

// A variable: a name and a text value. Its number (the value read as a
// number) is remembered until the value changes, and a whole number computed
// by the program is kept as a number until its text is asked for, so a
// counting loop neither writes nor reads digits on every pass. A value used
// by index keeps a structured form beside its text (StructuredValue): an
// indexed write changes only the form, and the text is joined again when the
// whole value is next asked for.
class Variable {
public:
    Variable(QString name, QString value) : name(std::move(name)), value_(std::move(value)) {}
    // A copy holds the value as text; the structured form stays with the
    // original, so a change of one never shows in the other.
    Variable(const Variable& other) : name(other.name), value_(other.value()) {}
    Variable& operator=(const Variable& other)
    {
        if (this != &other) {
            name = other.name;
            setValue(other.value());
        }
        return *this;
    }
    Variable(Variable&&) noexcept = default;
    Variable& operator=(Variable&&) noexcept = default;

    QString name;  // as first written

    const QString& value() const
    {
        if (textStale_) {
            value_ = form_ ? form_->text() : FormatNumber(number_);
            textStale_ = false;
        }
        return value_;
    }
    void setValue(QString value)
    {
        value_ = std::move(value);
        form_.reset();
        numberKnown_ = false;
        textStale_ = false;
    }
    // Stores a computed number: the same as storing FormatNumber of it.
    void setNumber(double number)
    {
        // Whole numbers below 10^15 read back exactly from their text, so
        // the text can wait; any other number is written at once.
        if (std::fabs(number) < 1e15 && number == std::trunc(number)) {
            form_.reset();
            number_ = number == 0 ? 0.0 : number;
            numberKnown_ = true;
            textStale_ = true;
        } else {
            setValue(FormatNumber(number));
        }
    }
    void append(QStringView text)
    {
        numberKnown_ = false;
        if (form_) {
            // The form grows with the text; a text that waits for the form
            // to be joined again stays waiting.
            changeStructured(form_->shape()).append(text);
            if (!textStale_) value_ += text;
            return;
        }
        value();
        value_ += text;
    }
    // TextToNumber of the value.
    double number() const
    {
        if (!numberKnown_) {
            number_ = TextToNumber(value());
            numberKnown_ = true;
        }
        return number_;
    }

    // The value's structured form of that shape, made from its text when it
    // has none or one of the other shape. For reading: see changeStructured.
    StructuredValue& structured(StructuredValue::Shape shape)
    {
        if (!form_ || form_->shape() != shape) form_ = std::make_shared<StructuredValue>(shape, value());
        return *form_;
    }
    // The same for a change, which must be followed by structureChanged().
    // A form still held by a snapshot is copied first.
    StructuredValue& changeStructured(StructuredValue::Shape shape)
    {
        StructuredValue& form = structured(shape);
        if (form_.use_count() == 1) return form;
        form_ = std::make_shared<StructuredValue>(form);
        return *form_;
    }
    void structureChanged()
    {
        numberKnown_ = false;
        textStale_ = true;
        value_ = QString();  // not kept twice while the form changes
    }

    // The value as it is now, taken without copying: it stays as it is
    // whatever happens to the variable later.
    class Snapshot {
    public:
        Snapshot() = default;
        QString text() const { return form_ ? form_->text() : text_; }

    private:
        friend class Variable;
        QString text_;
        std::shared_ptr<const StructuredValue> form_;  // when the text waits for it
    };
    // The structured form as it is now, or nullptr; a later change of the
    // variable does not change it.
    std::shared_ptr<const StructuredValue> structuredNow() const { return form_; }
    // Whether the text is at hand without being joined from the form.
    bool textAtHand() const { return !(textStale_ && form_); }

    Snapshot snapshot() const
    {
        Snapshot taken;
        if (textStale_ && form_)
            taken.form_ = form_;
        else
            taken.text_ = value();
        return taken;
    }

private:
    mutable QString value_;
    std::shared_ptr<StructuredValue> form_;
    mutable double number_ = 0;
    mutable bool numberKnown_ = false;
    mutable bool textStale_ = false;  // value_ waits for number_ or form_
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
    std::unordered_map<QString, Variable, TextHash, TextEqual> variables_;
};

}  // namespace qoz::language
