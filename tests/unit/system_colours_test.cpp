/*
 * Checks colourFromValue, which turns a colour value into a QColor. Plain RGB values are unpacked
 * byte by byte, and values wrapped by SystemColour are looked up by index in the application
 * palette, with black for indices that have no colour.
 */
#include "interpreter/colours.h"
#include "objects/system_colours.h"

#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>

namespace {

using qoz::interpreter::RgbColour;
using qoz::interpreter::SystemColour;
using qoz::objects::colourFromValue;

// A palette in which every group and role has a colour of its own, so that a
// system colour taken from the wrong place shows.
QPalette DistinctPalette()
{
    // Red follows the group, and green and blue follow the role, so no two entries match: Disabled
    // (g 2) with role number 3 is (130, 15, 191). NoRole is left out.
    QPalette palette;
    const QPalette::ColorGroup groups[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};
    for (int g = 0; g < 3; ++g)
        for (int role = 0; role < QPalette::NColorRoles; ++role)
            if (role != QPalette::NoRole)
                palette.setColor(groups[g], QPalette::ColorRole(role), QColor(10 + 60 * g, 5 * role, 200 - 3 * role));
    return palette;
}

TEST(SystemColours, RgbValuesAreUnpacked)
{
    EXPECT_EQ(colourFromValue(RgbColour(255, 128, 0)), QColor(255, 128, 0));
    // The lowest byte is red and the third byte is blue, so 0x00FF0000 is pure blue.
    EXPECT_EQ(colourFromValue(0x00FF0000u), QColor(0, 0, 255));
    EXPECT_EQ(colourFromValue(0), QColor(0, 0, 0));
}

TEST(SystemColours, IndicesFollowTheApplicationPalette)
{
    const QPalette palette = DistinctPalette();
    // The palette is set for the whole application and stays set after this test.
    QGuiApplication::setPalette(palette);
    const struct {
        quint32 index;
        QPalette::ColorGroup group;
        QPalette::ColorRole role;
    } cases[] = {
        // The seven that colour numbers 16 to 22 stand for.
        {15, QPalette::Active, QPalette::Button},
        {8, QPalette::Active, QPalette::WindowText},
        {1, QPalette::Active, QPalette::Dark},
        {24, QPalette::Active, QPalette::ToolTipBase},
        {2, QPalette::Active, QPalette::Highlight},
        {3, QPalette::Inactive, QPalette::Highlight},
        {13, QPalette::Active, QPalette::Highlight},
        // A few others.
        {5, QPalette::Active, QPalette::Base},
        {14, QPalette::Active, QPalette::HighlightedText},
        {17, QPalette::Disabled, QPalette::WindowText},
        {18, QPalette::Active, QPalette::ButtonText},
        {23, QPalette::Active, QPalette::ToolTipText},
        {26, QPalette::Active, QPalette::Link},
        {30, QPalette::Active, QPalette::Window},
    };
    // Each index must give the colour of exactly its group and role; with DistinctPalette, any
    // other pair gives a different colour.
    for (const auto& c : cases)
        EXPECT_EQ(colourFromValue(SystemColour(c.index)), palette.color(c.group, c.role)) << c.index;

    // Indices without a colour are black.
    for (quint32 index : {25u, 31u, 0x7FFFFFFFu})
        EXPECT_EQ(colourFromValue(SystemColour(index)), QColor(Qt::black)) << index;
}

}  // namespace
