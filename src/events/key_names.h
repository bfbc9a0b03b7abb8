#pragma once

#include <QString>
#include <Qt>

// The names programs know keys by (押したキー, キーボードＡを押す): a key
// number, as the reference keyboard numbers its keys, turned into a name
// with the modifiers held in front.
namespace qoz::events {

// Modifier bits of a key name.
enum KeyModifier { ShiftBit = 1, ControlBit = 2, AltBit = 4 };

// The key number of a Qt key, 0 for a key that has none. Keys that carry
// two characters on the Japanese keyboard (: and *, ; and +) have one number.
int KeyNumberOf(int qtKey);

// The modifier bits of Qt's modifiers.
int ModifierBitsOf(Qt::KeyboardModifiers modifiers);

// "A", "7", "エンター", "BackSpace", "Tab", "32", "コントロール＋シフト＋A" …
QString KeyName(int number, int modifierBits);

}  // namespace qoz::events
