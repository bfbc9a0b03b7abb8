#include "events/event_traits.h"

namespace qoz::events {

using objects::ObjectKind;

EventTraits TraitsOf(ObjectKind kind)
{
    EventTraits traits;
    switch (kind) {
    case ObjectKind::Window:
        traits.mouse = traits.clickOnRelease = traits.doubleClick = true;
        traits.acceptsDrops = traits.resize = traits.window = true;
        break;
    case ObjectKind::Button:
        // Its click is the button's own signal: Enter and Space click it too.
        traits.mouse = traits.keysToWindow = traits.focus = traits.clickSignal = true;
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
        traits.mouse = traits.keys = traits.focus = traits.clickSignal = true;
        break;
    case ObjectKind::TextArea:
        traits.mouse = traits.clickOnRelease = traits.doubleClick = true;
        traits.keys = traits.typing = traits.focus = traits.change = true;
        traits.acceptsDrops = true;
        break;
    case ObjectKind::OptionButton:
        // A release of any button but the right one is its click.
        traits.mouse = traits.releaseIsClick = traits.doubleClick = true;
        traits.keys = traits.focus = true;
        break;
    case ObjectKind::Frame:
        traits.mouse = traits.clickOnRelease = traits.doubleClick = true;
        break;
    case ObjectKind::VScrollBar:
    case ObjectKind::HScrollBar:
        // Its click is a change of its value; dragging its thumb moves it.
        traits.keysToWindow = traits.focus = traits.clickSignal = traits.scrolls = true;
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
        traits.keys = traits.typing = traits.focus = traits.scrolls = true;
        traits.acceptsDrops = true;
        break;
    case ObjectKind::DropDownList:
        // Its click is the choice of an item, while its window is shown.
        traits.doubleClick = traits.focus = traits.clickSignal = true;
        break;
    case ObjectKind::ComboBox:
        // The same, and what is typed into it is a change.
        traits.doubleClick = traits.keys = traits.typing = traits.focus = true;
        traits.clickSignal = traits.change = true;
        break;
    case ObjectKind::FolderList:
        // Its click is a change of the chosen folder.
        traits.mouse = traits.keys = traits.typing = traits.focus = traits.clickSignal = true;
        break;
    case ObjectKind::DriveList:
        // Its click is the choice of a drive.
        traits.focus = traits.clickSignal = true;
        break;
    case ObjectKind::Turtle:
        // A turtle's click and double click are the window's procedures
        // クリック and ダブルクリック.
        traits.mouse = traits.doubleClick = traits.clicksToWindow = true;
        break;
    case ObjectKind::Timer:
        traits.timer = true;
        break;
    case ObjectKind::Shape:
    case ObjectKind::Line:
        break;
    }
    return traits;
}

}  // namespace qoz::events
