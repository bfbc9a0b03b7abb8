#pragma once

#include "objects/item_kinds.h"

class QWidget;

// The grid's 追加 (a row of fields, or lines of them, from the current cell)
// and クリア (every cell emptied, the size kept).
namespace qoz::objects {

extern const ItemKindRow GridItems;

void ClearGrid(QWidget& widget);

}  // namespace qoz::objects
