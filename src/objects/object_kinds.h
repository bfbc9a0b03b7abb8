#pragma once

#include <QSize>
#include <QString>
#include <QStringView>

#include <span>

class QWidget;

// The kinds of windows and controls a program makes, with the defaults each
// is made with. Sizes are pixels.
namespace qoz::objects {

enum class ObjectKind {
    Window,
    Button,
    TextBox,
    Label,
    CheckBox,
    PictureBox,
    Image,
    Shape,
    Line,
    // Multi-line text boxes, option buttons, timers, frames and scroll bars.
    TextArea,
    OptionButton,
    Timer,
    Frame,
    VScrollBar,
    HScrollBar,
    // The list kinds: their items and own properties come with the list controls.
    ListBox,
    DropDownList,
    ComboBox,
    FolderList,
    DriveList,
    // The turtle icons カメ0, カメ1 …: 32 × 32 images the turtle commands move.
    Turtle,
};

// A control kind that 作れ can make.
struct ControlKind {
    ObjectKind kind;
    QStringView word;     // the kind word of its names (ボタン1)
    QSize size;           // the template's size; empty for a kind that sizes itself to its text
    QStringView caption;  // the template's caption
};

// A window kind word with its number (the 種類 of the window).
struct WindowKind {
    QStringView word;
    int number;
};

// Every word a default name may begin with (ボタン3, タイマー（i）…), in the
// order they are tried: a longer word comes before a shorter one it begins
// with. Kinds not made yet are here too, so that their names are never read
// as something else.
std::span<const QStringView> DefaultNameWords();

// The control kind whose word `name` begins with, or nullptr.
const ControlKind* ControlKindOfName(QStringView name);
// The control kind of an object kind (nullptr for windows).
const ControlKind* ControlKindOf(ObjectKind kind);

// Every control kind 作れ makes.
std::span<const ControlKind> ControlKindList();

// Every window kind, in the order of their numbers.
std::span<const WindowKind> WindowKindList();

// The window kind whose word `name` begins with, or nullptr. No two window
// kind words begin alike.
const WindowKind* WindowKindOfName(QStringView name);

// The default-name word `name` begins with, or an empty view.
QStringView DefaultNameWordOf(QStringView name);

// Whether controls can be put into an object of the kind (表示場所).
bool HoldsControls(ObjectKind kind);

// A new control of the kind with its template defaults, on `parent`.
QWidget* MakeControlWidget(const ControlKind& kind, QWidget* parent);

// The client size a new window has.
inline constexpr QSize WindowClientSize{312, 213};
// Where element 0 of a control array sits until it is moved.
inline constexpr int TemplatePosition = 8;
// The caption of a window the program has not named.
inline constexpr QStringView WindowCaption = u"Qozita";

}  // namespace qoz::objects
