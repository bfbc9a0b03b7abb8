#pragma once

#include "objects/item_kinds.h"
#include "objects/item_properties.h"

// The items of the strips and bars: tabs, status-bar panels and tool-bar
// buttons, for 追加 and 消せ and for the properties of one item.
namespace qoz::objects {

extern const ItemKindRow TabItems;
extern const ItemPropertyKind TabItemProperties;
extern const ItemKindRow PanelItems;
extern const ItemPropertyKind PanelItemProperties;
extern const ItemKindRow ToolButtonItems;
extern const ItemPropertyKind ToolButtonItemProperties;

}  // namespace qoz::objects
