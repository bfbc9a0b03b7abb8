#pragma once

#include "interpreter/handler_context.h"
#include "language/name_key.h"
#include "language/text_hash.h"

#include <unordered_map>

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace qoz::interpreter {

// A built-in function: reads its argument text and stores its result text.
using FunctionHandler = void (*)(HandlerContext&, const QString& arguments, QString& result);

// One entry of a name table: a command, function or setting name, or a
// user procedure.
struct xxCmdData {
    QString Name;
    qint16 Num = 0;                      // procedures: index of the program entry
    qint16 Flags = 0;                    // argument-count hint
    qint32 FuncPnt = 0;                  // procedures: index of the first body statement
    QString Value;                       // procedures: parameter text
    QStringList Joshi;                   // registered particles, in order
    CommandHandler handler = nullptr;    // commands and settings
    FunctionHandler function = nullptr;  // functions
    BoundSide side;                      // the subsystem its handler was bound with
    // Procedures: the parameter text's parsed form, so a call does not look
    // it up by the text every time. It stands only for the text it was made
    // from (Value may be replaced, never changed in place while shared), and
    // its type is the procedures' own business.
    mutable QString parametersParsedFrom;
    mutable std::shared_ptr<const void> parametersParsed;
};

// Name-keyed, case-insensitive and ordered by registration.
class NameTable {
public:
    static QString keyOf(const QString& name) { return language::NameKey(name); }

    // Adds an entry under its name, or under `key` when one is given; an
    // existing entry under the same key is replaced in place.
    xxCmdData& add(xxCmdData entry, const QString& key = QString());
    const xxCmdData* find(const QString& name) const;
    xxCmdData* find(const QString& name);
    // By a key already folded with keyOf.
    const xxCmdData* findKey(const QString& key) const
    {
        const auto found = byKey_.find(key);
        return found == byKey_.end() ? nullptr : found->second;
    }
    bool remove(const QString& name);
    bool contains(const QString& name) const { return find(name) != nullptr; }
    void clear();

    qsizetype size() const { return qsizetype(order_.size()); }
    // Entries in registration order.
    const std::vector<std::unique_ptr<xxCmdData>>& entries() const { return order_; }

private:
    std::vector<std::unique_ptr<xxCmdData>> order_;
    std::unordered_map<QString, xxCmdData*, language::TextHash, language::TextEqual> byKey_;
};

}  // namespace qoz::interpreter
