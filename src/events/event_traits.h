#pragma once

#include "objects/object_kinds.h"

// Which events each kind of object raises for itself.
namespace qoz::events {

struct EventTraits {
    bool mouse = false;         // pressed, released (left/right click), moved
    bool clickOnRelease = false;  // をクリック after a left release on it (kinds without a click signal)
    bool doubleClick = false;
    bool keys = false;          // でキーボードを押す / 離す of its own
    bool keysToWindow = false;  // its keys are the window's (buttons, scroll bars, picture boxes)
    bool typing = false;        // に…を入力, に入力
    bool focus = false;         // に入る, を離れる
    bool change = false;        // が変化
    bool resize = false;        // の大きさが変わる, while its window is shown
    bool acceptsDrops = false;  // takes dropped files from the start
};

EventTraits TraitsOf(objects::ObjectKind kind);

}  // namespace qoz::events
