#pragma once

#include <QString>
#include <QtGlobal>

// マウスカーソル values, read the same way by the setting and by the
// property of every window and control: a pointer word (標準, 砂時計 …), a
// pointer number, or the file of a pointer picture.
namespace qoz::interpreter {

// The number of a pointer made from a picture file.
inline constexpr qint32 CustomMousePointer = 99;

struct MousePointerChoice {
    enum Kind { Number, File, Invalid };
    Kind kind = Invalid;
    qint32 number = 0;  // Number: the pointer number
    QString file;       // File: the text to load the pointer picture from
};

// The pointer words come first, so that words longer than three characters
// (テキスト選択, 矢印と砂時計) are words and not file names; then a number
// (16 bits; beyond that Invalid); then a text longer than three characters
// is a file; anything else is the standard pointer, 0.
MousePointerChoice ReadMousePointer(const QString& value);

}  // namespace qoz::interpreter
