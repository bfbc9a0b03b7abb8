#pragma once

#include <QColor>
#include <QtGlobal>

// Colour values on the window side. An RGB value (blue * 65536 + green * 256
// + red) becomes that colour. A system colour (top bit set, a Windows
// system-colour index below it) becomes a colour of the application's palette,
// QGuiApplication::palette(), so that programs follow the desktop's theme:
//
//   index  Windows meaning              palette colour (group, role)
//   -----  ---------------------------  -----------------------------------
//     0    scroll-bar track             Active,   Midlight
//     1    desktop                      Active,   Dark
//     2    active title bar             Active,   Highlight
//     3    inactive title bar           Inactive, Highlight
//     4    menu background              Active,   Window
//     5    window (edit) background     Active,   Base
//     6    window frame                 Active,   Shadow
//     7    menu text                    Active,   WindowText
//     8    window text                  Active,   WindowText
//     9    active title text            Active,   HighlightedText
//    10    active border                Active,   Button
//    11    inactive border              Inactive, Button
//    12    MDI workspace                Active,   Mid
//    13    selection highlight          Active,   Highlight
//    14    selected text                Active,   HighlightedText
//    15    button face                  Active,   Button
//    16    button shadow                Active,   Dark
//    17    disabled (grey) text         Disabled, WindowText
//    18    button text                  Active,   ButtonText
//    19    inactive title text          Inactive, HighlightedText
//    20    button highlight             Active,   Light
//    21    dark 3-D shadow              Active,   Shadow
//    22    light 3-D edge               Active,   Midlight
//    23    tool-tip text                Active,   ToolTipText
//    24    tool-tip background          Active,   ToolTipBase
//    25    (no colour)                  black
//    26    hot-tracked item (link)      Active,   Link
//    27    active title gradient        Active,   Highlight
//    28    inactive title gradient      Inactive, Highlight
//    29    highlighted menu item        Active,   Highlight
//    30    menu bar                     Active,   Window
//
// Any other index is black, as Windows gives for an unknown index.
namespace qoz::objects {

QColor colourFromValue(quint32 value);

}  // namespace qoz::objects
