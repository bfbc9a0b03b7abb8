#pragma once

#include "interpreter/handler_context.h"
#include "interpreter/property_table.h"
#include "objects/object_names.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <span>

// Named things that are no window or control but whose properties a program
// reads and writes in the same sentences (ＭＩＤＩの長さを表示, ＭＰ３のタイトル＝…):
// the media, and whatever other subsystem registers a name here. The object
// side looks a property's owner up here before it looks for a window.
namespace qoz::objects {

class PseudoObject {
public:
    virtual ~PseudoObject() = default;
    // `owner` as the program wrote it, `property` trimmed; the handler
    // reports an unknown property itself.
    virtual void readProperty(interpreter::HandlerContext& context, const QString& owner, const QString& property,
                              const QString& arguments, QString& value) = 0;
    // `value` is evaluated.
    virtual void writeProperty(interpreter::HandlerContext& context, const QString& owner, const QString& property,
                               const QString& value) = 0;
};

class PseudoObjects {
public:
    // `name` compares as object names do (case and width folded). The
    // handler outlives the table.
    void add(const QString& name, PseudoObject* handler);
    // Every name that begins with `word` (プリンタ, プリンタ2 …), looked at
    // after the whole names.
    void addFamily(const QString& word, PseudoObject* handler);
    PseudoObject* find(const QString& owner) const;

private:
    QHash<QString, PseudoObject*> byName_;
    QList<std::pair<QString, PseudoObject*>> families_;
};

// One kind of pseudo-object, described as a kind of window is: the names a
// program calls it by (the first is its kind word in properties.txt) and the
// rows of its properties, bound by their names in the vocabulary so that an
// alias there is an alias here too. `Target` is what the rows read and set.
template <class Target>
class PseudoObjectKind {
public:
    using Row = interpreter::PropertyRow<Target>;

    // The names and rows are kept for the process (the table points into them).
    PseudoObjectKind(std::span<const QStringView> names, std::span<const Row> rows)
        : names_(names), rows_(rows), table_(rows)
    {
        for (QStringView name : names) keys_.append(ObjectNameKey(name.toString()));
    }

    QStringView word() const { return names_.front(); }
    std::span<const QStringView> names() const { return names_; }
    std::span<const Row> rows() const { return rows_; }

    // Whether a name stands for this kind (compared as object names are).
    bool isCalled(const QString& name) const { return keys_.contains(ObjectNameKey(name.trimmed())); }

    void registerWith(PseudoObjects& table, PseudoObject* handler) const
    {
        for (QStringView name : names_) table.add(name.toString(), handler);
    }

    // False, with `value` untouched, where the kind has no such property or
    // it cannot be read.
    bool read(Target& target, interpreter::HandlerContext& context, const QString& property, const QString& arguments,
              QString& value) const
    {
        const auto* entry = table_.find(property);
        if (!entry || !entry->readable()) return false;
        value = entry->row->read(target, context, arguments);
        return true;
    }

    // False where the kind has no such property or it cannot be assigned.
    bool write(Target& target, interpreter::HandlerContext& context, const QString& property,
               const QString& value) const
    {
        const auto* entry = table_.find(property);
        if (!entry || !entry->assignable()) return false;
        entry->row->write(target, context, value);
        return true;
    }

private:
    std::span<const QStringView> names_;
    std::span<const Row> rows_;
    QStringList keys_;
    interpreter::PropertyTable<Target> table_;
};

}  // namespace qoz::objects
