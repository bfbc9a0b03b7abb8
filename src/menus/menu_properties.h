#pragma once

#include "menus/window_menus.h"
#include "objects/pseudo_objects.h"

// The properties of a menu entry (メニューのファイルの開くのチェック): its
// check mark, whether it can be chosen, whether it is there, its caption.
namespace qoz::menus {

struct MenuTarget {
    MenuEntry& entry;
};

using MenuEntryKind = objects::PseudoObjectKind<MenuTarget>;

// The pseudo-object メニュー, with the rows of its entries.
const MenuEntryKind& MenuKind();

}  // namespace qoz::menus
