#include "objects/system_colours.h"

#include "interpreter/colours.h"

#include <QGuiApplication>
#include <QPalette>

#include <array>
#include <optional>

namespace qoz::objects {

namespace {

struct PaletteColour {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

constexpr PaletteColour active(QPalette::ColorRole role)
{
    return {QPalette::Active, role};
}
constexpr PaletteColour inactive(QPalette::ColorRole role)
{
    return {QPalette::Inactive, role};
}
constexpr PaletteColour disabled(QPalette::ColorRole role)
{
    return {QPalette::Disabled, role};
}

// By Windows system-colour index; see the table in the header.
constexpr std::array<std::optional<PaletteColour>, 31> SystemColourRoles = {
    active(QPalette::Midlight),           // 0 scroll-bar track
    active(QPalette::Dark),               // 1 desktop
    active(QPalette::Highlight),          // 2 active title bar
    inactive(QPalette::Highlight),        // 3 inactive title bar
    active(QPalette::Window),             // 4 menu background
    active(QPalette::Base),               // 5 window background
    active(QPalette::Shadow),             // 6 window frame
    active(QPalette::WindowText),         // 7 menu text
    active(QPalette::WindowText),         // 8 window text
    active(QPalette::HighlightedText),    // 9 active title text
    active(QPalette::Button),             // 10 active border
    inactive(QPalette::Button),           // 11 inactive border
    active(QPalette::Mid),                // 12 MDI workspace
    active(QPalette::Highlight),          // 13 selection highlight
    active(QPalette::HighlightedText),    // 14 selected text
    active(QPalette::Button),             // 15 button face
    active(QPalette::Dark),               // 16 button shadow
    disabled(QPalette::WindowText),       // 17 grey text
    active(QPalette::ButtonText),         // 18 button text
    inactive(QPalette::HighlightedText),  // 19 inactive title text
    active(QPalette::Light),              // 20 button highlight
    active(QPalette::Shadow),             // 21 dark 3-D shadow
    active(QPalette::Midlight),           // 22 light 3-D edge
    active(QPalette::ToolTipText),        // 23 tool-tip text
    active(QPalette::ToolTipBase),        // 24 tool-tip background
    std::nullopt,                         // 25 no colour
    active(QPalette::Link),               // 26 hot-tracked item
    active(QPalette::Highlight),          // 27 active title gradient
    inactive(QPalette::Highlight),        // 28 inactive title gradient
    active(QPalette::Highlight),          // 29 highlighted menu item
    active(QPalette::Window),             // 30 menu bar
};

}  // namespace

QColor colourFromValue(quint32 value)
{
    using namespace qoz::interpreter;
    if (!IsSystemColour(value)) return QColor(ColourRed(value), ColourGreen(value), ColourBlue(value));

    const quint32 index = SystemColourIndex(value);
    if (index >= SystemColourRoles.size() || !SystemColourRoles[index]) return QColor(Qt::black);
    const PaletteColour& colour = *SystemColourRoles[index];
    return QGuiApplication::palette().color(colour.group, colour.role);
}

}  // namespace qoz::objects
