#include "events/event_traits.h"

namespace qoz::events {

using objects::ObjectKind;

EventTraits TraitsOf(ObjectKind kind)
{
    EventTraits traits;
    switch (kind) {
    case ObjectKind::Window:
        traits.mouse = traits.clickOnRelease = traits.doubleClick = true;
        traits.acceptsDrops = true;
        break;
    case ObjectKind::Button:
        // Its click is the button's own signal: Enter and Space click it too.
        traits.mouse = traits.keysToWindow = traits.focus = true;
        break;
    case ObjectKind::TextBox:
        traits.mouse = traits.clickOnRelease = traits.doubleClick = true;
        traits.keys = traits.typing = traits.focus = traits.change = true;
        traits.acceptsDrops = true;
        break;
    case ObjectKind::Label:
        traits.mouse = traits.clickOnRelease = traits.doubleClick = true;
        traits.acceptsDrops = true;
        break;
    case ObjectKind::CheckBox:
        // Its click is a change of its mark, while its window is shown.
        traits.mouse = traits.keys = traits.focus = true;
        break;
    case ObjectKind::TextArea:
        traits.mouse = traits.clickOnRelease = traits.doubleClick = true;
        traits.keys = traits.typing = traits.focus = traits.change = true;
        traits.acceptsDrops = true;
        break;
    case ObjectKind::OptionButton:
        // A release of any button but the right one is its click.
        traits.mouse = traits.clickOnRelease = traits.doubleClick = true;
        traits.keys = traits.focus = true;
        break;
    case ObjectKind::Frame:
        traits.mouse = traits.clickOnRelease = traits.doubleClick = true;
        break;
    case ObjectKind::VScrollBar:
    case ObjectKind::HScrollBar:
        // Its click is a change of its value.
        traits.keysToWindow = traits.focus = true;
        break;
    case ObjectKind::PictureBox:
        traits.mouse = traits.clickOnRelease = traits.doubleClick = true;
        traits.keysToWindow = traits.resize = true;
        traits.acceptsDrops = true;
        break;
    case ObjectKind::Image:
        traits.mouse = traits.clickOnRelease = traits.doubleClick = true;
        traits.acceptsDrops = true;
        break;
    case ObjectKind::ListBox:
        traits.mouse = traits.clickOnRelease = traits.doubleClick = true;
        traits.keys = traits.typing = traits.focus = true;
        traits.acceptsDrops = true;
        break;
    case ObjectKind::DropDownList:
        // Its click is the choice of an item, while its window is shown.
        traits.doubleClick = traits.focus = true;
        break;
    case ObjectKind::ComboBox:
        traits.doubleClick = traits.keys = traits.typing = traits.focus = true;
        break;
    case ObjectKind::FolderList:
        // Its click is a change of the chosen folder.
        traits.mouse = traits.keys = traits.typing = traits.focus = true;
        break;
    case ObjectKind::DriveList:
        traits.focus = true;
        break;
    case ObjectKind::Turtle:
        // A turtle's click and double click are the window's procedures
        // クリック and ダブルクリック.
        traits.mouse = traits.doubleClick = true;
        break;
    case ObjectKind::Timer:
    case ObjectKind::Shape:
    case ObjectKind::Line:
        break;
    }
    return traits;
}

}  // namespace qoz::events
