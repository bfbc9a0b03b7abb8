#include "ui/key_numbers.h"

#define XK_MISCELLANY
#define XK_LATIN1
#include <X11/keysymdef.h>

namespace qoz::ui {

namespace {

struct KeyRow {
    int number;
    quint32 keysyms[2];  // 0 where the key has one
};

constexpr KeyRow Keys[] = {
    {8, {XK_BackSpace}},
    {9, {XK_Tab}},
    {13, {XK_Return, XK_KP_Enter}},
    {16, {XK_Shift_L, XK_Shift_R}},
    {17, {XK_Control_L, XK_Control_R}},
    {18, {XK_Alt_L, XK_Alt_R}},
    {19, {XK_Pause}},
    {20, {XK_Caps_Lock}},
    {27, {XK_Escape}},
    {32, {XK_space}},
    {33, {XK_Prior}},
    {34, {XK_Next}},
    {35, {XK_End}},
    {36, {XK_Home}},
    {37, {XK_Left}},
    {38, {XK_Up}},
    {39, {XK_Right}},
    {40, {XK_Down}},
    {45, {XK_Insert}},
    {46, {XK_Delete}},
    {106, {XK_KP_Multiply}},
    {107, {XK_KP_Add}},
    {109, {XK_KP_Subtract}},
    {110, {XK_KP_Decimal}},
    {111, {XK_KP_Divide}},
    // The punctuation keys of a Japanese keyboard, by what they show without
    // Shift. The yen key goes by its shifted bar: its backslash is on the ro
    // key as well.
    {186, {XK_colon}},
    {187, {XK_semicolon}},
    {188, {XK_comma}},
    {189, {XK_minus}},
    {190, {XK_period}},
    {191, {XK_slash}},
    {192, {XK_at}},
    {219, {XK_bracketleft}},
    {220, {XK_bar}},
    {221, {XK_bracketright}},
    {222, {XK_asciicircum}},
};

// Runs of keys whose numbers and keysyms both count up one by one.
struct KeyRun {
    int first;
    int last;
    quint32 firstKeysym;
};

constexpr KeyRun Runs[] = {
    {48, 57, XK_0},      // the digits of the main block
    {65, 90, XK_a},      // the letters
    {96, 105, XK_KP_0},  // the keypad's digits
    {112, 123, XK_F1},   // F1 to F12
};

}  // namespace

QList<quint32> keysymsForKeyNumber(int keyNumber)
{
    for (const KeyRun& run : Runs)
        if (keyNumber >= run.first && keyNumber <= run.last) return {run.firstKeysym + quint32(keyNumber - run.first)};
    for (const KeyRow& row : Keys) {
        if (row.number != keyNumber) continue;
        QList<quint32> keysyms;
        for (quint32 keysym : row.keysyms)
            if (keysym != 0) keysyms.append(keysym);
        return keysyms;
    }
    return {};
}

}  // namespace qoz::ui
