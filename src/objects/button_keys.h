#pragma once

class QPushButton;
class QWidget;

// The buttons the Enter and Escape keys press on a window. Qt honours a
// default button only in dialogs, so a window of the program asks these
// when a key reaches it that no control took.
namespace qoz::objects {

// The button that has the focus, else the window's default button (エンター);
// nullptr when there is none the user could press.
QPushButton* EnterButtonOf(QWidget* window);
// The window's cancel button (キャンセル), or nullptr.
QPushButton* CancelButtonOf(QWidget* window);

}  // namespace qoz::objects
