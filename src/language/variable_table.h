#pragma once

#include "language/name_key.h"
#include "language/number_text.h"
#include "language/structured_value.h"
#include "language/text_hash.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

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

    // The value's number when the value is a whole number still waiting for
    // its text, and that text (FormatNumber of it) is a plain whole number
    // that ReadPlainWholeNumber reads back: then the text need not be made.
    bool plainWholeNumber(double& number) const { return waitingWholeNumber(number) && std::fabs(number) < 1e14; }
    // The value's number when the value is a whole number still waiting for
    // its text (setNumber): the text will be FormatNumber of it.
    bool waitingWholeNumber(double& number) const
    {
        if (!textStale_ || form_) return false;
        number = number_;
        return true;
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
//
// Callers hold a Variable* while a value is worked out, and working it out
// may add variables, so each entry is allocated once and stays where it is
// until the table is cleared; a growing table rebuilds only its index. The
// index is a power-of-two open-addressing table of entry numbers beside a
// part of each key's hash, so a miss (the usual fate of a procedure's name
// looked up as a variable) seldom touches an entry at all. Entries are never
// removed one by one.
class VariableTable {
public:
    VariableTable() = default;
    // A copy holds its variables as text, as a copied Variable does.
    VariableTable(const VariableTable& other) { *this = other; }
    VariableTable& operator=(const VariableTable& other)
    {
        if (this == &other) return *this;
        clear();
        for (const auto& entry : other.entries_) obtainKey(entry->key, entry->variable.name) = entry->variable;
        return *this;
    }
    VariableTable(VariableTable&&) noexcept = default;
    VariableTable& operator=(VariableTable&&) noexcept = default;

    static QString keyOf(const QString& name) { return NameKey(name); }
    // The hash a key is filed under, for findHashed.
    static std::size_t hashOf(QStringView key) { return TextHash{}(key); }

    Variable* find(const QString& name) { return findKey(keyOf(name)); }
    // By a key already folded with keyOf.
    const Variable* findKey(const QString& key) const
    {
        // An empty table (most calls' before their first local) is not hashed into.
        return entries_.empty() ? nullptr : findHashed(key, hashOf(key));
    }
    Variable* findKey(const QString& key)
    {
        return const_cast<Variable*>(static_cast<const VariableTable*>(this)->findKey(key));
    }
    // By a key and its hashOf, worked out once for several tables or once
    // per text.
    const Variable* findHashed(const QString& key, std::size_t hash) const
    {
        if (entries_.empty()) return nullptr;
        const qint32 at = slotOf(key, hash);
        return index_[size_t(at)].entry == 0 ? nullptr : &entries_[index_[size_t(at)].entry - 1]->variable;
    }
    Variable* findHashed(const QString& key, std::size_t hash)
    {
        return const_cast<Variable*>(static_cast<const VariableTable*>(this)->findHashed(key, hash));
    }
    // The variable, created empty when absent.
    Variable& obtain(const QString& name) { return obtainKey(keyOf(name), name); }
    Variable& obtainKey(const QString& key, const QString& name)
    {
        const std::size_t hash = TextHash{}(key);
        if (!entries_.empty()) {
            const qint32 at = slotOf(key, hash);
            if (index_[size_t(at)].entry != 0) return entries_[index_[size_t(at)].entry - 1]->variable;
        }
        return add(key, hash, name);
    }
    // A new empty entry, replacing any entry of the same name. The entry
    // itself stays where it was.
    Variable& declare(const QString& name)
    {
        Variable& variable = obtain(name);
        variable = Variable{name, QString()};
        return variable;
    }
    void clear()
    {
        entries_.clear();
        std::fill(index_.begin(), index_.end(), Slot{});
    }
    qsizetype size() const { return qsizetype(entries_.size()); }
    // The variables in the order they were made.
    const Variable& at(qsizetype i) const { return entries_[size_t(i)]->variable; }

private:
    struct Entry {
        QString key;
        Variable variable;
    };
    struct Slot {
        quint32 entry = 0;  // the entry's number plus one, or 0 when free
        quint32 hash = 0;   // the low bits of its key's hash
    };

    // The slot that holds the key, or the free slot where it would go.
    qint32 slotOf(const QString& key, std::size_t hash) const
    {
        const std::size_t mask = index_.size() - 1;
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            const Slot& slot = index_[at];
            if (slot.entry == 0) return qint32(at);
            if (slot.hash == quint32(hash) && TextEqual{}(entries_[slot.entry - 1]->key, key)) return qint32(at);
        }
    }
    Variable& add(const QString& key, std::size_t hash, const QString& name)
    {
        // At most half the slots are taken, so a probe soon meets a free one.
        if ((entries_.size() + 1) * 2 > index_.size()) grow();
        entries_.push_back(std::make_unique<Entry>(Entry{key, Variable{name, QString()}}));
        index_[size_t(slotOf(key, hash))] = Slot{quint32(entries_.size()), quint32(hash)};
        return entries_.back()->variable;
    }
    void grow()
    {
        index_.assign(std::max<std::size_t>(8, index_.size() * 2), Slot{});
        const std::size_t mask = index_.size() - 1;
        for (std::size_t k = 0; k < entries_.size(); ++k) {
            const std::size_t hash = TextHash{}(entries_[k]->key);
            std::size_t at = hash & mask;
            while (index_[at].entry != 0) at = (at + 1) & mask;
            index_[at] = Slot{quint32(k + 1), quint32(hash)};
        }
    }

    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<Slot> index_;
};

}  // namespace qoz::language
