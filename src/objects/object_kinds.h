#pragma once

#include "objects/kind_descriptor.h"
#include "objects/object_kind.h"

#include <QSize>
#include <QString>
#include <QStringView>

#include <functional>
#include <span>
#include <vector>

class QWidget;

// The kinds of windows and controls a program makes, as far as their names
// and templates go; each kind's descriptor (objects/kind_descriptor.h) says
// the rest. Sizes are pixels.
namespace qoz::objects {

// A control kind that 作れ can make: its descriptor.
using ControlKind = KindDescriptor;

// How a window of a kind looks on the desktop. The decorations are chosen
// one by one, so that the window manager leaves off the buttons a kind has
// not.
struct WindowFrame {
    Qt::WindowFlags flags;
    bool fixedSize = false;  // the user cannot resize it
    bool maximised = false;  // it fills the screen
};

// A window kind word with its number (the 種類 of the window), the word 種類
// reads as, and its frame.
struct WindowKind {
    QStringView word;
    int number;
    QStringView styleWord;
    WindowFrame frame;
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

// Every control kind 作れ makes, in the order of ObjectKind.
const std::vector<std::reference_wrapper<const ControlKind>>& ControlKindList();

// Every window kind, in the order of their numbers.
std::span<const WindowKind> WindowKindList();

// The window kind whose word `name` begins with, or nullptr. No two window
// kind words begin alike.
const WindowKind* WindowKindOfName(QStringView name);
// The window kind of a number (種類), or nullptr.
const WindowKind* WindowKindOfNumber(int number);
// The words of 種類, by kind number (標準, 固定 …).
std::span<const QStringView> WindowStyleWords();

// The default-name word `name` begins with, or an empty view.
QStringView DefaultNameWordOf(QStringView name);

// A new control of the kind with its template defaults, on `parent`: the
// descriptor's widget in the template's size and place, hidden. nullptr
// when the kind's widget cannot be made here (a part of it is missing);
// TakeMakeProblem then says why.
QWidget* MakeControlWidget(const ControlKind& kind, QWidget* parent);
// A kind's factory tells why it made nothing; the maker takes it once.
void TellMakeProblem(const QString& problem);
QString TakeMakeProblem();

// The client size a new window has.
inline constexpr QSize WindowClientSize{312, 213};
// Where element 0 of a control array sits until it is moved.
inline constexpr int TemplatePosition = 8;
// The caption of a window the program has not named.
inline constexpr QStringView WindowCaption = u"Qozita";

}  // namespace qoz::objects
