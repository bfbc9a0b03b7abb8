#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

namespace qoz::interpreter {
class HandlerContext;
}

// Colour values. A colour is a 32-bit value: an RGB value stored as
// blue * 65536 + green * 256 + red, or a system colour, which has the top bit
// set and holds a Windows system-colour index below it (0x8000000F is the
// button face). The window side turns a value into something it can paint
// with (objects/system_colours.h); the core only reads and writes values.
namespace qoz::interpreter {

// The id of the colour-name table (黒=0 ... 若葉=&h9ae800).
inline constexpr int ColourNameTable = 206;

// The top bit that marks a system colour.
inline constexpr quint32 SystemColourFlag = 0x80000000u;

// Windows system-colour indices that program colour numbers 16 to 22 stand for.
inline constexpr quint32 ButtonFaceIndex = 15;
inline constexpr quint32 WindowTextIndex = 8;
inline constexpr quint32 DesktopIndex = 1;
inline constexpr quint32 ToolTipBackgroundIndex = 24;
inline constexpr quint32 ActiveCaptionIndex = 2;
inline constexpr quint32 InactiveCaptionIndex = 3;
inline constexpr quint32 HighlightIndex = 13;

constexpr quint32 RgbColour(quint32 red, quint32 green, quint32 blue)
{
    return ((blue & 0xFFu) << 16) | ((green & 0xFFu) << 8) | (red & 0xFFu);
}
constexpr int ColourRed(quint32 colour)
{
    return int(colour & 0xFFu);
}
constexpr int ColourGreen(quint32 colour)
{
    return int((colour >> 8) & 0xFFu);
}
constexpr int ColourBlue(quint32 colour)
{
    return int((colour >> 16) & 0xFFu);
}

constexpr quint32 SystemColour(quint32 index)
{
    return SystemColourFlag | index;
}
constexpr bool IsSystemColour(quint32 colour)
{
    return (colour & SystemColourFlag) != 0;
}
constexpr quint32 SystemColourIndex(quint32 colour)
{
    return colour & ~SystemColourFlag;
}

// The 16 colours of the QB palette, by index.
inline constexpr std::array<quint32, 16> QbPalette = {
    RgbColour(0, 0, 0),
    RgbColour(0, 0, 128),
    RgbColour(0, 128, 0),
    RgbColour(0, 128, 128),
    RgbColour(128, 0, 0),
    RgbColour(128, 0, 128),
    RgbColour(128, 128, 0),
    RgbColour(192, 192, 192),
    RgbColour(128, 128, 128),
    RgbColour(0, 0, 255),
    RgbColour(0, 255, 0),
    RgbColour(0, 255, 255),
    RgbColour(255, 0, 0),
    RgbColour(255, 0, 255),
    RgbColour(255, 255, 0),
    RgbColour(255, 255, 255),
};

// The system colours that program colour numbers 16 to 22 stand for: button
// face, window text, desktop, tool-tip background, active title bar, inactive
// title bar, highlight.
inline constexpr std::array<quint32, 7> NumberedSystemColours = {
    SystemColour(ButtonFaceIndex),
    SystemColour(WindowTextIndex),
    SystemColour(DesktopIndex),
    SystemColour(ToolTipBackgroundIndex),
    SystemColour(ActiveCaptionIndex),
    SystemColour(InactiveCaptionIndex),
    SystemColour(HighlightIndex),
};

// The colour a text that has already been evaluated stands for:
//   - a colour name of table 206 (赤, さくら ...), also with "色" or "いろ"
//     after it (赤色, あかいろ), replaced by its value;
//   - "&h" and eight hexadecimal digits: that 32-bit value itself;
//   - "&h" otherwise: characters 3-4, 5-6 and 7-8 are red, green and blue
//     (&hFF8000 is orange);
//   - "#" and a decimal number: that number as the colour value;
//   - a number 0-15: the QB palette; 16-22: button face, window text,
//     desktop, tool-tip background, active title bar, inactive title bar,
//     highlight (system colours);
//   - anything else: 0 (black).
quint32 ParseColourText(const QString& resolved);

// ParseColourText of the evaluated text.
quint32 ParseColour(HandlerContext& context, const QString& text);

// "&h" and the eight upper-case hexadecimal digits of a system colour
// ("&h8000000F"); for any other value "&h" and red, green and blue as two
// upper-case hexadecimal digits each ("&hFF0000" for pure red).
QString ColourToText(quint32 colour);

}  // namespace qoz::interpreter
