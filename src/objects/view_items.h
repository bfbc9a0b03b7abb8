#pragma once

#include "objects/item_kinds.h"
#include "objects/item_properties.h"

class QWidget;

// The items of the views: list-view rows (with their column headers) and
// tree-view nodes, for 追加, 消せ and クリア and for the properties of one item.
namespace qoz::objects {

extern const ItemKindRow ListViewItems;
extern const ItemPropertyKind ListViewItemProperties;
extern const ItemKindRow TreeViewItems;
extern const ItemPropertyKind TreeViewItemProperties;

void ClearListView(QWidget& widget);
void ClearTreeView(QWidget& widget);

}  // namespace qoz::objects
