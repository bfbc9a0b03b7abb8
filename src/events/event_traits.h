#pragma once

#include "objects/object_kinds.h"

// Which events each kind of object raises for itself. The listeners act on
// them, and events/event_phrases lists each kind's phrases from them.
namespace qoz::events {

struct EventTraits {
    bool mouse = false;           // pressed, released (left/right click), moved
    bool clickOnRelease = false;  // をクリック after a left release on it (kinds without a click signal)
    bool releaseIsClick = false;  // a release of any button but the right one is its をクリック
    bool clickSignal = false;  // をクリック is its widget's own signal (a press, a change of mark, value or choice)
    bool clicksToWindow = false;  // its click and double click run the procedures クリック and ダブルクリック
    bool doubleClick = false;
    bool keys = false;          // でキーボードを押す / 離す of its own
    bool keysToWindow = false;  // its keys are the window's (buttons, scroll bars, picture boxes)
    bool typing = false;        // に…を入力, に入力
    bool focus = false;         // に入る, を離れる
    bool change = false;        // が変化
    bool scrolls = false;       // を移動: its thumb or its list was moved
    bool resize = false;        // の大きさが変わる, while its window is shown
    bool acceptsDrops = false;  // takes dropped files from the start
    bool window = false;        // the keys by name, を閉じる, files dropped one by one
    bool timer = false;         // its window's タイマー<n>が時間になった
};

EventTraits TraitsOf(objects::ObjectKind kind);

}  // namespace qoz::events
