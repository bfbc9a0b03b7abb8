#pragma once

#include <QList>
#include <QtGlobal>

namespace qoz::ui {

// The X keysyms a program's key number stands for (the PC's virtual-key
// numbers: 16 Shift, 37 Left, 65 A …), empty for a number that names no key.
// A key number names a key, not a character, so letters and the punctuation
// keys go by the symbol their key shows without Shift on a Japanese keyboard,
// and keys that come in pairs (Shift, Control, Alt, Enter) by both.
QList<quint32> keysymsForKeyNumber(int keyNumber);

}  // namespace qoz::ui
