#pragma once

#include "interpreter/property_table.h"
#include "objects/object_properties.h"

#include <QRect>
#include <QString>

#include <span>

// What the property files of the objects share: the row type, the value
// forms and the rows each subject contributes to the kinds' tables.
namespace qoz::objects {

using ObjectPropertyRow = interpreter::PropertyRow<PropertyTarget>;

inline QString flagText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// True for any non-zero number.
bool isOn(const QString& value);

// Word lists: a value written is one of the words or the number of its
// place; a value read is the word, or the number itself beyond the list.
int WordNumber(std::span<const QStringView> words, const QString& value);
QString WordOf(std::span<const QStringView> words, int number);

// Positions and sizes are 32-bit pixels; a value beyond that changes nothing.
bool pixels(const QString& value, int& result);
bool pixels(double value, int& result);

// The numbers of a list value (10,20 or 10、Y): items as written are
// evaluated one by one; an item missing or not numeric leaves its slot as it
// was.
void listNumbers(interpreter::HandlerContext& context, const PropertyTarget& target, const QString& value,
                 std::initializer_list<double*> places);

// Docking to an edge of the container (0 none, 1 top, 2 bottom, 3 left,
// 4 right, the words of DockWordList): a docked control fills that edge and
// follows the container's size.
void DockControl(QWidget* widget, int dock);
int DockOf(const QWidget* widget);
// Lays the docked controls of a container out again (one was shown).
void LayOutDocked(QWidget* container);
std::span<const QStringView> DockWordList();

// A window is measured from its frame (the outside), a control inside its window.
QRect outerGeometry(const ProgramObject& object);
// Moves a window's frame, or a control within its window's client area, to `at`.
void placeAt(ProgramObject& object, QPoint at);

// Whether the platform shows what only a real display can (a see-through or
// shaped window). Where it does not, such a property is only stored.
bool WindowEffectsShown(const ObjectRegistry& registry);

// Window states by number: 0 normal, 1 minimised, 2 maximised.
int WindowStateOf(const ProgramObject& window);
// A number outside the three changes nothing.
void SetWindowState(ProgramObject& window, int state);
// The number of a state word (標準, 最小化, 最大化); false for any other text.
bool WindowStateOfWord(const QString& value, int& state);

// The rows of each subject. Every kind: the identity and state of objects
// (object_properties), where they are and how big (geometry_properties),
// their order and docking in their container (arrangement_properties),
// colours, fonts and tips (appearance_properties). Everything but the text
// box: the caption. Windows, check boxes and text boxes have their own too.
std::span<const ObjectPropertyRow> CommonRows();
std::span<const ObjectPropertyRow> CaptionRows();
std::span<const ObjectPropertyRow> GeometryRows();
std::span<const ObjectPropertyRow> ArrangementRows();
std::span<const ObjectPropertyRow> AppearanceRows();
std::span<const ObjectPropertyRow> WindowRows();
std::span<const ObjectPropertyRow> CheckBoxRows();
std::span<const ObjectPropertyRow> TextBoxRows();
// The extended text box: the selection, limit, lock and wrap it shares with
// text boxes, and its formats and RTF (extended_text_properties).
std::span<const ObjectPropertyRow> RichTextBoxRows();
std::span<const ObjectPropertyRow> ExtendedTextRows();
// Pictures and drawing (picture_properties, window_picture_properties,
// shape_properties, cursor_properties): the mask and fill colours of every
// kind, 絵, the drawing settings and persistent image of windows and
// picture boxes, the own properties of picture boxes, images, shapes and
// lines, 内容 and 名前 refused by kinds without a caption, and the pointer.
std::span<const ObjectPropertyRow> PictureCommonRows();
std::span<const ObjectPropertyRow> PictureRows();
std::span<const ObjectPropertyRow> PictureBoxRows();
std::span<const ObjectPropertyRow> WindowDrawingRows();
std::span<const ObjectPropertyRow> WindowPictureRows();
std::span<const ObjectPropertyRow> ImageRows();
std::span<const ObjectPropertyRow> ShapeRows();
std::span<const ObjectPropertyRow> LineRows();
std::span<const ObjectPropertyRow> NoTextRows();
std::span<const ObjectPropertyRow> PointerRows();
// Every control: the container it sits in. Buttons, labels, option buttons,
// frames, timers and scroll bars have rows of their own.
std::span<const ObjectPropertyRow> PlacementRows();
std::span<const ObjectPropertyRow> ButtonRows();
std::span<const ObjectPropertyRow> LabelRows();
std::span<const ObjectPropertyRow> OptionButtonRows();
std::span<const ObjectPropertyRow> FrameRows();
std::span<const ObjectPropertyRow> TimerRows();
std::span<const ObjectPropertyRow> ScrollBarRows();
// The list box and the drop-downs: their items; the folder and drive lists:
// what they show (list_properties).
std::span<const ObjectPropertyRow> ListRows();
std::span<const ObjectPropertyRow> FolderListRows();
std::span<const ObjectPropertyRow> DriveListRows();
// The bars and strips: slider, progress bar, tab strip, status bar, tool bar.
std::span<const ObjectPropertyRow> SliderRows();
std::span<const ObjectPropertyRow> ProgressBarRows();
std::span<const ObjectPropertyRow> TabStripRows();
std::span<const ObjectPropertyRow> StatusBarRows();
std::span<const ObjectPropertyRow> ToolBarRows();
// The views of items: list view and tree view.
std::span<const ObjectPropertyRow> ListViewRows();
std::span<const ObjectPropertyRow> TreeViewRows();
// The grid: its cells, their look and the cells as lists.
std::span<const ObjectPropertyRow> GridRows();
// The web browser: its page's address, title, markup and text, its state.
std::span<const ObjectPropertyRow> BrowserRows();

}  // namespace qoz::objects
