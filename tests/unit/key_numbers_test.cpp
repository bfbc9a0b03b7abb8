#include "qt_printers.h"
#include "ui/key_numbers.h"

#define XK_MISCELLANY
#define XK_LATIN1
#include <X11/keysymdef.h>

#include <gtest/gtest.h>

namespace {

using qoz::ui::keysymsForKeyNumber;

// The edges of every run of numbers, where a run that reaches one too far
// takes a neighbour's key, and the keys that come in pairs.
TEST(KeyNumbers, EachNumberStandsForItsKeysAndNumbersBetweenRunsForNone)
{
    const struct {
        int keyNumber;
        QList<quint32> keysyms;
    } cases[] = {
        {-1, {}},
        {0, {}},
        {13, {XK_Return, XK_KP_Enter}},
        {16, {XK_Shift_L, XK_Shift_R}},
        {17, {XK_Control_L, XK_Control_R}},
        {18, {XK_Alt_L, XK_Alt_R}},
        {47, {}},
        {48, {XK_0}},
        {57, {XK_9}},
        {58, {}},
        {64, {}},
        {65, {XK_a}},
        {77, {XK_m}},
        {90, {XK_z}},
        {91, {}},
        {95, {}},
        {96, {XK_KP_0}},
        {105, {XK_KP_9}},
        {106, {XK_KP_Multiply}},
        {108, {}},
        {110, {XK_KP_Decimal}},
        {111, {XK_KP_Divide}},
        {112, {XK_F1}},
        {123, {XK_F12}},
        {124, {}},
        {185, {}},
        {186, {XK_colon}},
        {192, {XK_at}},
        {193, {}},
        {218, {}},
        {219, {XK_bracketleft}},
        {220, {XK_bar}},
        {222, {XK_asciicircum}},
        {223, {}},
        {255, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(keysymsForKeyNumber(c.keyNumber), c.keysyms) << c.keyNumber;
}

}  // namespace
