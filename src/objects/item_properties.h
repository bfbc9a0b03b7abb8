#pragma once

#include "interpreter/property_table.h"
#include "objects/object_properties.h"

#include <QString>
#include <QStringList>

#include <span>

// Properties of one item of a control, named inside the property's name:
// タブ1の2番目の名前, ツールバー1の「開く」の絵. The text before the first "の"
// names the item: a number and 番目 its position from 1, 選択 the selected
// item (the views), anything else (the kinds that have keys) its key,
// evaluated. Tab strips and status bars only count: their items are named
// by "番目の".
namespace qoz::objects {

// An item of a control: the control and the item's position from 1.
struct ItemPropertyTarget {
    ObjectRegistry& registry;
    ProgramObject& object;
    int position = 0;
};

using ItemPropertyRow = interpreter::PropertyRow<ItemPropertyTarget>;

// What a kind with item references says of its items.
struct ItemPropertyKind {
    // Items are named by position only ("番目の").
    bool positionsOnly = false;
    int (*count)(QWidget& widget) = nullptr;
    // The position of the item with the key, 0 for none (kinds with keys).
    int (*positionOfKey)(QWidget& widget, const QString& key) = nullptr;
    std::span<const ItemPropertyRow> (*rows)() = nullptr;
    // The position of the selected item, 0 for none: the kinds whose items
    // are named 選択 too (list and tree views).
    int (*selected)(QWidget& widget) = nullptr;
    // Parts of the control that are named the same way but hold properties
    // of their own (リストビュー1の2番目の見出しの幅: a column header): the kind
    // of the part a property begins with, its name cut to the part's own
    // property; nullptr when the property is the item's.
    const ItemPropertyKind* (*partOf)(QString& property) = nullptr;
};

// A read or write of an item's property, when `property` names one of an
// item of the object's kind: false when it names none (the property is then
// the control's, unknown). A missing item is reported (108), as is a
// property the item has not (102).
bool ReadItemProperty(interpreter::HandlerContext& context, PropertyTarget target, const QString& property,
                      QString& value);
bool WriteItemProperty(interpreter::HandlerContext& context, PropertyTarget target, const QString& property,
                       const QString& value);

// The elements of a list a property is given: "、" and "，" count as ",",
// elements as written are evaluated one by one, evaluated ones unescaped
// unless they are numbers.
QStringList ListElements(interpreter::HandlerContext& context, const PropertyTarget& target, const QString& value);

}  // namespace qoz::objects
