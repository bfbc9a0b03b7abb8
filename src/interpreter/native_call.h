#pragma once

#include <QString>
#include <QtGlobal>

namespace qoz::interpreter {
class HandlerContext;
}

// Calls a function of a shared library with the program's variables as
// arguments, and writes what the function left in them back into the
// variables.
//
// The argument text is a list of variable names. Each variable becomes one
// pointer-sized argument of the platform's C calling convention, chosen by
// the first character of its name:
//
//   "*"  the address of a 64-bit cell holding the value's whole number; read
//        back as that cell's number (when the function changed only the
//        lower 32 bits, as a function writing an int does, those bits are
//        read as a signed 32-bit number)
//   "@"  the address of the structure built from the value (a dictionary
//        prepared by 辞書初期化)
//   "#"  the address of a block with one byte per item of the value's list;
//        read back as that many bytes in decimal
//   else a numeric value as a 64-bit whole number; any other value (without a
//        surrounding 「」) as the address of a zero-terminated UTF-8 buffer of
//        at least MinimumTextBuffer bytes, read back up to its first zero
//
// Every block made for the call is freed once it has been read back.
namespace qoz::interpreter {

// The smallest buffer a text argument gets, so that a function filling a
// caller's buffer of a size it assumes does not write past its end.
inline constexpr qsizetype MinimumTextBuffer = 4096;

// Calls `function` and returns its 32-bit result. An argument that names no
// variable reports message 35 and calls nothing; a structure whose layout is
// impossible reports message 90 and calls nothing; a call that cannot be
// prepared otherwise reports message 604. All give 0.
qint32 CallNativeFunction(HandlerContext& context, void* function, const QString& arguments);

}  // namespace qoz::interpreter
