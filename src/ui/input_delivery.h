#pragma once

#include <QKeyCombination>
#include <QPoint>
#include <QString>
#include <QStringList>

class QWidget;

// Input made up for a widget as a person's mouse and keyboard would give it:
// Qt events sent to the widget (or to the part of it under the pointer), so
// that everything listening to them, the program's events included, hears
// them as it hears a person. Positions are in the widget's own coordinates.
namespace qoz::ui {

// Where a pointer lands when no spot is given: the part of a check box or
// option button that takes a click, the centre of any other control, and on
// a window a spot that no control covers (its centre when all are covered).
QPoint DefaultSpot(QWidget* widget);

// Press and release of a mouse button. The window becomes the active one
// and the widget under the pointer takes the focus if a click gives it one.
void Click(QWidget* widget, Qt::MouseButton button, QPoint at);
// Press, release, double click, release: the events of a double click.
void DoubleClick(QWidget* widget, Qt::MouseButton button, QPoint at);
// The pointer moving to a spot with no button held.
void MovePointer(QWidget* widget, QPoint at);

// One key with its modifiers: the widget takes the focus, then the
// modifier keys go down (Ctrl, Alt, Shift, Meta), the key goes down and up,
// and the modifiers come up in the other order. The key carries the text it
// types: none while Ctrl, Alt or Meta is held.
void PressKey(QWidget* widget, QKeyCombination key);
// Each character as a key going down and up with its text; a capital letter
// with Shift held. A character no key of a plain keyboard gives (kana,
// kanji) comes with no key number, as an input method delivers it.
void TypeText(QWidget* widget, const QString& text);
// The same text as one input method's commit, when the widget with the
// focus is a text box that takes one and the text holds no control
// character: one insertion instead of one per character, whose cost grows
// with the box's text (false: nothing was sent). Only for a program that
// could not hear the keys one by one.
bool TypeTextAtOnce(QWidget* widget, const QString& text);

// Local files dragged onto a spot and let go. False when the widget would
// not take them (the drag was refused on entering).
bool DropFiles(QWidget* widget, QPoint at, const QStringList& paths);

// Sets a check box's mark (0, 1, or 2 for grey) or chooses an option button
// (1) by clicking it, drags a scroll bar's thumb to a value, or chooses a
// list's item N (from 0) by clicking it, or a drop-down's from its opened
// list. Returns why it cannot, or an empty text when done.
QString SelectByUser(QWidget* widget, int value);

// Chooses the entry of a window's menu bar reached through `captions` (the
// top-level menu's first; each caption is compared up to its tab), as a
// person can: through entries that are there and enabled only, ending on
// one that opens no menu. Returns why it cannot, or an empty text when done.
QString ChooseMenuEntry(QWidget* window, const QStringList& captions);

}  // namespace qoz::ui
