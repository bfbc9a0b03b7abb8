/*
 * Turns a Qt key code into the key number programs use, and that number plus the held modifiers
 * into the key's name. KeyNumberOf keeps digit and letter codes as they are, places F1 to F24 from
 * 112 on and looks every other key up in KeyNumbers; ModifierBitsOf folds Qt's modifiers into the
 * three bits; KeyName turns the number back into a character, a word or the number itself and puts
 * the modifiers in front.
 */
#include "events/key_names.h"

#include <utility>

namespace qoz::events {

namespace {

// The keys whose number is not their character's code.
constexpr std::pair<int, int> KeyNumbers[] = {
    {Qt::Key_Backspace, 8},
    {Qt::Key_Tab, 9},
    {Qt::Key_Backtab, 9},
    {Qt::Key_Clear, 12},
    {Qt::Key_Return, 13},
    {Qt::Key_Enter, 13},
    {Qt::Key_Shift, 16},
    {Qt::Key_Control, 17},
    {Qt::Key_Alt, 18},
    {Qt::Key_Pause, 19},
    {Qt::Key_CapsLock, 20},
    {Qt::Key_Kana_Lock, 21},
    {Qt::Key_Hiragana_Katakana, 21},
    {Qt::Key_Zenkaku_Hankaku, 25},
    {Qt::Key_Kanji, 25},
    {Qt::Key_Escape, 27},
    {Qt::Key_Henkan, 28},
    {Qt::Key_Muhenkan, 29},
    {Qt::Key_Space, 32},
    {Qt::Key_PageUp, 33},
    {Qt::Key_PageDown, 34},
    {Qt::Key_End, 35},
    {Qt::Key_Home, 36},
    {Qt::Key_Left, 37},
    {Qt::Key_Up, 38},
    {Qt::Key_Right, 39},
    {Qt::Key_Down, 40},
    {Qt::Key_Select, 41},
    {Qt::Key_Print, 44},
    {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46},
    {Qt::Key_Help, 47},
    {Qt::Key_Meta, 91},
    {Qt::Key_Menu, 93},
    {Qt::Key_NumLock, 144},
    {Qt::Key_ScrollLock, 145},
    // The punctuation keys of the Japanese keyboard, by either character.
    {Qt::Key_Colon, 186},
    {Qt::Key_Asterisk, 186},
    {Qt::Key_Semicolon, 187},
    {Qt::Key_Plus, 187},
    {Qt::Key_Comma, 188},
    {Qt::Key_Less, 188},
    {Qt::Key_Minus, 189},
    {Qt::Key_Equal, 189},
    {Qt::Key_Period, 190},
    {Qt::Key_Greater, 190},
    {Qt::Key_Slash, 191},
    {Qt::Key_Question, 191},
    {Qt::Key_At, 192},
    {Qt::Key_QuoteLeft, 192},
    {Qt::Key_BracketLeft, 219},
    {Qt::Key_BraceLeft, 219},
    {Qt::Key_yen, 220},
    {Qt::Key_Bar, 220},
    {Qt::Key_BracketRight, 221},
    {Qt::Key_BraceRight, 221},
    {Qt::Key_AsciiCircum, 222},
    {Qt::Key_AsciiTilde, 222},
    {Qt::Key_Apostrophe, 222},
    {Qt::Key_QuoteDbl, 222},
    {Qt::Key_Backslash, 226},
    {Qt::Key_Underscore, 226},
};

}  // namespace

int KeyNumberOf(int qtKey)
{
    // Qt's digit and letter key codes are their character codes, so they pass through unchanged:
    // 48 to 57 and 65 to 90.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return qtKey;
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qtKey;
    // F1 to F24 are consecutive in Qt, so F3 becomes 112 + 2 = 114.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 112 + (qtKey - Qt::Key_F1);
    // A linear search; the first matching entry wins, and a key found nowhere gives 0.
    for (const auto& [key, number] : KeyNumbers)
        if (key == qtKey) return number;
    return 0;
}

int ModifierBitsOf(Qt::KeyboardModifiers modifiers)
{
    int bits = 0;
    if (modifiers.testFlag(Qt::ShiftModifier)) bits |= ShiftBit;
    if (modifiers.testFlag(Qt::ControlModifier)) bits |= ControlBit;
    if (modifiers.testFlag(Qt::AltModifier)) bits |= AltBit;
    return bits;
}

QString KeyName(int number, int modifierBits)
{
    QString name;
    // Character ranges are undone by subtraction: 188 gives character 44, a comma; numbers outside
    // every range, such as 114, become their digits.
    if (number >= 47 && number <= 90)
        name = QChar(number);
    else if (number >= 186 && number <= 191)
        name = QChar(number - 144);
    else if (number >= 192 && number <= 223)
        name = QChar(number - 128);
    else if (number == 13)
        name = QStringLiteral("エンター");
    else if (number == 8)
        name = QStringLiteral("BackSpace");
    else if (number == 9)
        name = QStringLiteral("Tab");
    else if (number == 226)
        name = QStringLiteral("_");
    else
        name = QString::number(number);
    // Prefixed in this order, so Ctrl+Shift+A reads コントロール＋シフト＋A.
    if ((modifierBits & ShiftBit) && number != 16) name.prepend(QStringLiteral("シフト＋"));
    // Each prefix is put in front of the last, so the finished order is control, then alt, then
    // shift; a modifier key itself (16, 17 or 18) is not prefixed with its own name.
    if ((modifierBits & AltBit) && number != 18) name.prepend(QStringLiteral("オルト＋"));
    if ((modifierBits & ControlBit) && number != 17) name.prepend(QStringLiteral("コントロール＋"));
    return name;
}

}  // namespace qoz::events
