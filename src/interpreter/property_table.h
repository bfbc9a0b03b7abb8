#pragma once

#include "interpreter/handler_context.h"
#include "language/name_key.h"
#include "language/text_hash.h"
#include "runtime/vocabulary_names.h"

#include <QString>
#include <QStringList>

#include <span>
#include <unordered_map>
#include <vector>

// Properties of windows and controls are bound like commands and functions:
// each object kind has a registration table of rows, one per property, by
// the first name of its row in resources/vocabulary/properties.txt. The file
// gives the aliases, the kinds a property belongs to and whether it may be
// read or assigned; a row whose name the file does not have fails to compile.
namespace qoz::interpreter {

enum PropertyAccess { Readable = 1, Assignable = 2 };

// One row of properties.txt.
struct PropertyDescription {
    QStringList names;  // the first name, then the aliases
    QStringList kinds;  // kind words; "*" is every window and control
    int access = Readable | Assignable;
};

// properties.txt, read once per process.
class PropertyVocabulary {
public:
    static const PropertyVocabulary& get();

    // The row a name or alias belongs to (letter case ignored), or nullptr.
    const PropertyDescription* find(const QString& name) const;
    const std::vector<PropertyDescription>& rows() const { return rows_; }

private:
    std::vector<PropertyDescription> rows_;
    std::unordered_map<QString, size_t, language::TextHash, language::TextEqual> byKey_;
};

// One property of an object kind. `read` gives the value for the argument
// text of a read such as リスト1の項目（2）; `write` takes the evaluated value.
// Either may be missing where the property cannot be read or assigned.
template <class Object>
struct PropertyRow {
    runtime::PropertyName name;
    QString (*read)(Object& object, HandlerContext& context, const QString& arguments) = nullptr;
    void (*write)(Object& object, HandlerContext& context, const QString& value) = nullptr;
};

// The properties of one object kind by every name and alias.
template <class Object>
class PropertyTable {
public:
    explicit PropertyTable(std::span<const PropertyRow<Object>> rows)
    {
        const PropertyVocabulary& vocabulary = PropertyVocabulary::get();
        for (const PropertyRow<Object>& row : rows) {
            const PropertyDescription* description = vocabulary.find(row.name.toString());
            if (!description) continue;  // cannot happen: the name was checked when it compiled
            for (const QString& name : description->names)
                byKey_.insert_or_assign(language::NameKey(name), Entry{&row, description});
        }
    }

    struct Entry {
        const PropertyRow<Object>* row = nullptr;
        const PropertyDescription* description = nullptr;
        bool readable() const { return row->read && (description->access & Readable); }
        bool assignable() const { return row->write && (description->access & Assignable); }
    };

    // The property a name or alias stands for, or nullptr.
    const Entry* find(const QString& name) const
    {
        const auto it = byKey_.find(language::NameKey(name));
        return it == byKey_.end() ? nullptr : &it->second;
    }

private:
    std::unordered_map<QString, Entry, language::TextHash, language::TextEqual> byKey_;
};

}  // namespace qoz::interpreter
