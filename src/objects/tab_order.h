#pragma once

class QWidget;

// The order the Tab key visits a window's controls in. Each control has a
// place among the controls of its container (タブインデックス); the window
// goes through its containers depth first. Qt's own focus chain cannot be
// relied on to reorder (setTabOrder leaves some moves undone), so the
// window asks this order whenever Tab is pressed.
namespace qoz::objects {

// A new control comes last in its container.
void PlaceLastInTabOrder(QWidget* control);
// Its place among the controls of its container, from 0.
int TabIndexOf(const QWidget* control);
// Moves it to `index` (beyond the end: last); the others shift.
void SetTabIndex(QWidget* control, int index);
// Gives the focus to the next (or previous) control that Tab reaches after
// the one that has it; false when the window has none.
bool FocusNextInTabOrder(QWidget* window, bool next);

}  // namespace qoz::objects
