#pragma once

#include "objects/program_object.h"

#include <QStringView>

#include <array>

// How a window looks on the desktop: its kind (frame and title bar), the
// state it is first shown in, and the flag changes both are made of.
namespace qoz::objects {

// The words of 初期状態, by number.
inline constexpr std::array<QStringView, 4> InitialStateWords = {u"標準", u"中央", u"最大化", u"最小化"};

// Changing a top-level widget's flags makes it anew, hidden: a window the
// program had on the screen comes back where it was, and a hidden one stays
// hidden.
void ChangeWindowFlags(ProgramObject& window, Qt::WindowFlags flags);

// Gives a window the frame of a kind (0 ordinary … 5 full screen, see
// WindowKindList), keeping its client size. A number outside the kinds
// changes nothing.
void ApplyWindowKind(ProgramObject& window, int kind);

// What 初期状態 asks for, done as the window is shown: 1 centres it on the
// screen, 2 maximises, 3 minimises.
void ApplyInitialState(ProgramObject& window);

}  // namespace qoz::objects
