#pragma once

#include "objects/object_kinds.h"

#include <QString>
#include <QStringView>

#include <span>
#include <vector>

// The phrases a program names its event procedures by (ボタン1をクリック,
// キーボードＡを押す, タイマー1が時間になった). They are rows of one table: the
// listeners raise them by name here, and `qozlet --vocabulary` lists them per
// kind, so an editor offers exactly the phrases that run.
namespace qoz::events {

// Each phrase by what it says; its text is its row of the table.
enum class Phrase {
    MouseDown,
    LeftClick,
    RightClick,
    MouseUp,
    MouseMove,
    Click,
    DoubleClick,
    KeyDown,
    KeyUp,
    NamedKeyDown,
    KeyboardKeyDown,
    NamedKeyUp,
    KeyDownAlone,
    KeyUpAlone,
    KeyboardKeyUp,
    TypedKey,
    Typed,
    Enter,
    Leave,
    Change,
    Scroll,
    Resize,
    Close,
    Drop,
    FileDropped,
    FileDroppedAlone,
    ClickAlone,
    DoubleClickAlone,
    TimerTick,
    TabClick,
    ButtonClick,
    HeaderClick,
    Check,
    Expand,
    Collapse,
    LabelEditBefore,
    LabelEditAfter,
    CellMoveBefore,
    CellMove,
    LoadStart,
    LoadFinish,
    DownloadStart,
    DownloadFinish,
    StatusChange,
    TitleChange,
    NewWindow,
};

// How a phrase becomes a procedure's name.
enum class PhraseNaming {
    Object,  // after the object's name (ボタン1をクリック); a window's own phrases
             // after its name, the main window's alone (をクリック)
    Alone,   // the procedure's whole name, whichever window (キーボードＡを押す)
    Window,  // after the window's name and の, alone in the main window
             // (ウィンドウ2のタイマー1が時間になった)
};

struct PhraseRow {
    Phrase phrase;
    QStringView text;  // {key}: a key's name as 押したキー has it; {number}: the element number;
                       // {text}: a column header's text
    PhraseNaming naming;
};

// Every phrase, in the order of Phrase.
std::span<const PhraseRow> PhraseRows();

// The phrase's text with nothing put in.
QString PhraseText(Phrase phrase);
// The phrase's text with `part` in place of its {key} or {number}.
QString PhraseText(Phrase phrase, const QString& part);

// The phrases an object of the kind raises for itself (TraitsOf), in the
// order of the table.
std::vector<Phrase> PhrasesOf(objects::ObjectKind kind);

}  // namespace qoz::events
