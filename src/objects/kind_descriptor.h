#pragma once

#include "interpreter/property_table.h"
#include "objects/object_kind.h"

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringView>

#include <span>

class QObject;
class QWidget;

// One description per kind of window or control: everything the registry,
// the property dispatch, the pictures and the event listeners need to know
// about a kind is read from its descriptor, so a new kind is one descriptor
// (objects/kinds/) and the property rows of its own.
namespace qoz::objects {

struct ItemKindRow;
struct ItemPropertyKind;
struct PropertyTarget;
class ProgramTimer;

// Which input an object of the kind answers for itself. The event listeners
// act on it and the phrase list of each kind is worked out from it.
//
// It lives here rather than with the listeners: it is as much a fact about
// the kind as its size or its widget, and the descriptor that states it is
// below the events library, which may read it but not be read by it.
struct EventTraits {
    bool mouse = false;               // pressed, released (left/right click), moved
    bool clickOnRelease = false;      // をクリック after a left release on it (kinds without a click signal)
    bool clickBeforeRelease = false;  // that click comes before the release's own phrases (a frame)
    bool releaseIsClick = false;      // a release of any button but the right one is its をクリック
    bool clickSignal = false;  // をクリック is its widget's own signal (a press, a change of mark, value or choice)
    bool tabClicks = false;    // の<n>番目のタブをクリック before its をクリック (a tab strip)
    bool buttonClicks = false;    // の<n>番目のボタンをクリック before its をクリック (a tool bar)
    bool headerClicks = false;    // の項目<header>をクリック: a column header was clicked (a list view)
    bool checks = false;          // をチェック: an item's check box was ticked or cleared
    bool expands = false;         // を展開, を折りたたむ: a node was opened or closed (a tree view)
    bool labelEdits = false;      // のラベル編集直前, のラベル編集直後 around an edit of an item's text
    bool cellMoves = false;       // のセルを移動前, のセルを移動 around the user's move of the current cell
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
    bool browser = false;       // a web page's loading, downloads, title, status line and new windows
};

// What a kind's widget reports through its own signals, said without the
// phrases a program names its procedures by: the event listeners (above
// this library) turn each into its phrase.
enum class Happening {
    Click,            // clicked: a change of value or choice
    ClickWhileShown,  // the same, counted only while its window is shown (a mark, a choice)
    Press,            // pressed: its window becomes the current one, then it is clicked
    Change,           // its text changed
    Scroll,           // its thumb or its list moved
    ButtonClick,      // a tool-bar button was clicked (happenedAt: its position)
    TabClick,         // a tab was chosen (happenedAt: its position)
    HeaderClick,      // a column header was clicked (happenedWith: its text)
    Check,            // an item's check box was ticked or cleared
    Expand,           // a node was opened
    Collapse,         // a node was closed
    LabelEditBefore,  // an item's text is about to be edited: the program may refuse it
    LabelEditAfter,   // an item's text was edited: the program may undo it
    FocusGained,      // the focus came into it from outside (a control whose focus is an inner part's)
    FocusLost,        // the focus went out of it
    CellLeaving,      // the user is about to move the current cell (a grid)
    CellEntered,      // the user moved the current cell
    LoadStart,        // a page began to load
    LoadFinish,       // a page has loaded
    Progress,         // a page's loading went on (happenedAt: the percentage)
    DownloadStart,    // a download began
    DownloadFinish,   // a download ended
    StatusChange,     // the status line says something else
    TitleChange,      // the page's title changed
    NewWindow,        // a page asks for a new window (answeredWith: where it goes)
};

// Whoever listens to a kind's signals. A descriptor's wiring connects the
// widget's signals to it; the listener owns the connections (they go with
// the receiver object passed along).
class HappeningSink {
public:
    virtual void happened(Happening happening) = 0;
    // What happened to one of its items, counted from 1.
    virtual void happenedAt(Happening happening, int position) = 0;
    // What happened to a part named by its text (a column header).
    virtual void happenedWith(Happening happening, const QString& text) = 0;
    // What happened, asking the program where it goes: the object whose
    // name its procedure left in それ, nullptr when it named none.
    virtual QWidget* answeredWith(Happening happening) = 0;
    // A timer's tick: the listener switches the timer off while its
    // procedure runs.
    virtual void ticked(ProgramTimer& timer) = 0;

protected:
    ~HappeningSink() = default;
};

// The rows one subject contributes to a kind's property table.
using PropertyRowGroup = std::span<const interpreter::PropertyRow<PropertyTarget>> (*)();

// The caption (名前) of a kind that shows one.
struct CaptionAccess {
    QString (*read)(QWidget& widget) = nullptr;
    void (*write)(QWidget& widget, const QString& caption) = nullptr;
};

// 内容 of a kind whose content is no caption (text boxes, lists). A write
// answers false when the kind refuses the text (longer than a text box's
// limit); the box then keeps its text.
struct ContentAccess {
    QString (*read)(QWidget& widget) = nullptr;
    bool (*write)(QWidget& widget, const QString& text) = nullptr;
};

// The picture (絵) of a kind that shows one. `takeItsSize`: the control
// takes the picture's size (never a window).
struct PictureAccess {
    QImage (*read)(QWidget& widget) = nullptr;
    void (*assign)(QWidget& widget, const QImage& picture, bool takeItsSize) = nullptr;
};

struct KindDescriptor {
    ObjectKind kind = ObjectKind::Window;
    QStringView word{};     // the kind word of its names (ボタン1); windows: their own table
    QSize size{};           // the template's size; empty for a kind that sizes itself
    QStringView caption{};  // the template's caption
    // A new widget of the kind as the template has it, on `parent` (its
    // size, place and visibility are set by MakeControlWidget). Windows are
    // made by the registry.
    QWidget* (*make)(const KindDescriptor& kind, QWidget* parent) = nullptr;
    // Its property table, subject by subject; a later row of a name
    // replaces an earlier one.
    std::span<const PropertyRowGroup> properties{};
    EventTraits traits{};
    // Connects the widget's own signals to the listener (nullptr: it has
    // none the program hears). `receiver` owns the connections.
    void (*connectSignals)(QWidget& widget, QObject& receiver, HappeningSink& sink) = nullptr;
    CaptionAccess captionAccess{};
    ContentAccess contentAccess{};
    PictureAccess pictureAccess{};
    // 追加 and 消せ of its items; nullptr for a kind without items.
    const ItemKindRow* items = nullptr;
    // The properties of its items, named in the property (タブ1の2番目の名前);
    // nullptr for a kind whose items have none.
    const ItemPropertyKind* itemProperties = nullptr;
    // 背景色 beyond the palette: a drawable object clears its image to the
    // colour, a figure fills itself, a line has none. nullptr: the palette
    // fills the widget's background.
    void (*fillBackground)(QWidget& widget, const QColor& colour) = nullptr;
    // Whether controls can be put into it (表示場所).
    bool holdsControls = false;
    // A property name it does not know is passed over without a word.
    bool ignoresUnknownProperties = false;
    // Called after the widget moved into another container.
    void (*movedToContainer)(QWidget& widget) = nullptr;
    // The widgets inside it that take the mouse and the keys for it (views
    // it switches between), each to be listened to as the control itself;
    // nullptr: the widget itself, and a scrolling widget's viewport.
    void (*listenToParts)(QWidget& widget, QObject& listener) = nullptr;
    // Empties it of its items (クリア of the object); nullptr: クリア
    // clears what was drawn on it, if anything.
    void (*clearItems)(QWidget& widget) = nullptr;
};

// The descriptor of a kind.
const KindDescriptor& DescriptorOf(ObjectKind kind);
// Every kind's descriptor, in the order of ObjectKind.
std::span<const KindDescriptor* const> KindDescriptors();

}  // namespace qoz::objects
