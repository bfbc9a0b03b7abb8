#pragma once

#include "language/text_hash.h"
#include "objects/object_kinds.h"

#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <map>
#include <memory>
#include <optional>
#include <unordered_map>

namespace qoz::objects {

// An object's identity for the whole run: a number given once, in order,
// never an address (a new object may land where a dead one was).
using ObjectId = quint64;

// What a window keeps of its controls.
struct WindowTables {
    // Every name a control was registered under, by its key (ObjectNameKey).
    std::unordered_map<QString, ObjectId, language::TextHash, language::TextEqual> controls;
    // The first name each control was registered under: its name in messages.
    std::unordered_map<ObjectId, QString> firstNames;
    // The elements of its control arrays: (kind, index) → object.
    std::map<std::pair<ObjectKind, int>, ObjectId> elements;
    QString tag;         // its name in the window registry; empty for the main window
    QString windowType;  // its kind word; empty for the main window
    // The pen position of drawing and the turtle, and where the next new
    // control goes: the centre of the client area at first.
    QPointF pen{WindowClientSize.width() / 2.0, WindowClientSize.height() / 2.0};
    // Whether drawing or the turtle has used the pen yet: until then it is
    // put at the centre of the client area as it is at that first use.
    bool penPlaced = false;
    // The main window opens the first time something is put on it.
    bool presented = false;
    // 最前面 and 透明度 as the program last set them. The transparency is kept
    // as written: a console run, or a display that cannot make windows see-through,
    // only stores it.
    bool topMost = false;
    double transparency = 0;
    // 種類 (0 ordinary … 5 full screen) and 初期状態 (0 as it is, 1 centred,
    // 2 maximised, 3 minimised: applied each time the window is shown).
    int kindNumber = 0;
    int initialState = 0;
    // The title-bar buttons taken away with the system menu, to come back with it.
    Qt::WindowFlags buttonsWithoutMenu;
    // アイコン: the text the icon was last given.
    QString iconText;
};

// One window or control of the program.
struct ProgramObject {
    ObjectId id = 0;
    ObjectKind kind = ObjectKind::Window;
    int index = 0;             // the element of its control array
    ObjectId windowId = 0;     // the window a control is on
    QPointer<QWidget> widget;  // null once the widget is gone
    // Whether the program has shown it (表示 reads this, not whether the
    // screen shows it: a control on a hidden window is still "shown").
    bool shown = false;
    // The colours the program gave (the values as written, system colours
    // included); until then the palette's colours are read.
    std::optional<quint32> foreColour;
    std::optional<quint32> backColour;
    // 情報: a free text the program keeps with the object; a window's names
    // are not touched by it.
    QString information;
    // ドラッグ＆ドロップ: 0 takes no drops, 1 the program handles them.
    int dropMode = 0;
    // 文字セット as last written. Qt's fonts find every script by fallback, so
    // it chooses nothing; it is kept for the program.
    int characterSet = 0;
    // 絵: the text the picture was last loaded from.
    QString pictureText;
    // 透明色 and 塗りつぶし色 as the program gave them.
    std::optional<quint32> maskColour;
    std::optional<quint32> fillColour;
    // マウスカーソル: the pointer number; for a pointer picture (99) the text
    // it was loaded from.
    int pointer = 0;
    QString pointerText;
    std::unique_ptr<WindowTables> window;  // windows only

    bool alive() const { return !widget.isNull(); }
    bool isWindow() const { return kind == ObjectKind::Window; }
    // What its kind is and does.
    const KindDescriptor& descriptor() const { return DescriptorOf(kind); }
};

}  // namespace qoz::objects
