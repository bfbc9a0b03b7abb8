#pragma once

#include "interpreter/handler_context.h"
#include "objects/object_kinds.h"

#include <QString>
#include <QStringList>

class QWidget;

// What the controls that hold items (lists, drop-down lists, tool bars, list
// and tree views, tab strips, status bars, grids) do with 追加 and 消せ. Each
// such kind's descriptor points to its row (KindDescriptor::items); a kind
// without a row holds no items: both commands tell the program so.
namespace qoz::objects {

class ObjectRegistry;
struct ProgramObject;

// The control an item goes into or comes out of.
struct ItemTarget {
    ObjectRegistry& registry;
    ProgramObject& object;
    // 追加 to ツリービュー1の「親」: the key of the node the new one goes
    // under; empty otherwise.
    QString subPart;
};

struct ItemKindRow {
    // One value added with the picture (evaluated, empty for none) and the
    // role word as written (として). A platform failure is reported by the
    // row (999) and answered false; the adding then stops.
    bool (*addEntry)(interpreter::HandlerContext& context, ItemTarget& target, const QString& value,
                     const QString& picture, const QString& role);
    // 一覧 for the kinds with a rule of their own (list views, tree views,
    // grids); nullptr: each element of SplitEntries goes to addEntry.
    void (*addEntries)(interpreter::HandlerContext& context, ItemTarget& target, const QString& list,
                       const QString& picture);
    // 消せ of the item at a position as the program counts it (a list from 0,
    // the other kinds from 1); a position that is not there removes nothing.
    void (*removeItem)(interpreter::HandlerContext& context, ItemTarget& target, int position);
};

// The row of the list box and the two drop-downs (their items counted from 0).
extern const ItemKindRow ListItemKind;

// 追加 to a list box or a drop-down: a value of several lines adds one item
// a line and makes item 0 the current one; any other value is one item.
void AddListEntry(QWidget& widget, const QString& value);

// The row of a kind, or nullptr for a kind without items.
const ItemKindRow* ItemKindOf(ObjectKind kind);

// The elements of a list that are added one by one: "、" and "，" count as
// ",", the list is split at its line breaks when it has one and otherwise at
// its commas, and each element is unescaped.
QStringList SplitEntries(const QString& list);

}  // namespace qoz::objects
