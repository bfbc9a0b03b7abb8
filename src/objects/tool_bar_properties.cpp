/*
 * Maps the tool bar's property names to read and write functions in two tables: Bar for the whole
 * bar, and Button for one button, which is reached through ToolButtonItemProperties. There
 * buttonCount and buttonOfKey turn an index or a key into the 1-based position that every Button
 * row then uses. Button pictures live in the registry's image list 0 for the bar's object id.
 * writePicture, addButton and writeMask put pictures into that list and copy icons from it onto
 * the buttons' actions, so a button's image field is a position in that list, with 0 meaning none.
 * The writers ignore values outside their word list or range and report nothing.
 */
#include "interpreter/colours.h"
#include "language/number_text.h"
#include "objects/bar_items.h"
#include "objects/bar_widgets.h"
#include "objects/image_lists.h"
#include "objects/property_support.h"

#include <QAction>

#include <array>

// The tool bar: its buttons (ツールバー1の2番目の名前, or by key:
// ツールバー1の「開く」の絵), counted from 1, their pictures from the tool
// bar's image list, where it docks and how its buttons look.
namespace qoz::objects {

using interpreter::HandlerContext;

namespace {

// The tool bar keeps its pictures in image list 0.
constexpr int PictureList = 0;

// Yields null for an absent widget or one of another type. The bar-level functions check for that;
// the button functions do not.
ProgramToolBar* barOf(QWidget* widget)
{
    return dynamic_cast<ProgramToolBar*>(widget);
}

ProgramToolBar* barOf(PropertyTarget& target)
{
    return barOf(target.object.widget.data());
}

// The index of each word is the stored value. For 見た目, 0 and 1 go straight to setLook. For 文字配置,
// index 1 means text beside the icon and 0 text under it.
constexpr std::array<QStringView, 2> LookWords = {u"ボタン", u"フラット"};
constexpr std::array<QStringView, 2> CaptionWords = {u"下側", u"右側"};

QString readCount(PropertyTarget& target, HandlerContext&, const QString&)
{
    // 0 when the widget is not a tool bar.
    return QString::number(barOf(target) ? barOf(target)->count() : 0);
}

// Docked left or right, its buttons stand one above the other.
QString readDock(PropertyTarget& target, HandlerContext&, const QString&)
{
    return WordOf(DockWordList(), DockOf(target.object.widget));
}
void writeDock(PropertyTarget& target, HandlerContext&, const QString& value)
{
    // The range check below turns away any index outside DockWordList, so an unknown word leaves
    // the bar where it is.
    const int dock = WordNumber(DockWordList(), value);
    ProgramToolBar* bar = barOf(target);
    if (!bar || dock < 0 || dock >= int(DockWordList().size())) return;
    // Indices from 3 on give a vertical layout and lower ones a horizontal layout. adjustSize runs
    // before DockControl, so the bar's size already fits its new orientation when it is docked.
    bar->setOrientation(dock >= 3 ? Qt::Vertical : Qt::Horizontal);
    bar->adjustSize();
    DockControl(bar, dock);
}

QString readLook(PropertyTarget& target, HandlerContext&, const QString&)
{
    // A widget that is not a tool bar reads as the first word.
    return WordOf(LookWords, barOf(target) ? barOf(target)->look() : 0);
}
void writeLook(PropertyTarget& target, HandlerContext&, const QString& value)
{
    const int n = WordNumber(LookWords, value);
    if (ProgramToolBar* bar = barOf(target); bar && n >= 0 && n < int(LookWords.size())) bar->setLook(n);
}

QString readCaptionPlace(PropertyTarget& target, HandlerContext&, const QString&)
{
    ProgramToolBar* bar = barOf(target);
    // Only text beside the icon reads as index 1. Every other button style, or no bar, reads as
    // index 0.
    return WordOf(CaptionWords, bar && bar->toolButtonStyle() == Qt::ToolButtonTextBesideIcon ? 1 : 0);
}
void writeCaptionPlace(PropertyTarget& target, HandlerContext&, const QString& value)
{
    const int n = WordNumber(CaptionWords, value);
    ProgramToolBar* bar = barOf(target);
    if (!bar || n < 0 || n >= int(CaptionWords.size())) return;
    // For example, 右側 is index 1 and gives ToolButtonTextBesideIcon; 下側 is index 0 and gives
    // ToolButtonTextUnderIcon.
    bar->setToolButtonStyle(n == 1 ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonTextUnderIcon);
}

QString readBorder(PropertyTarget& target, HandlerContext&, const QString&)
{
    return QString::number(barOf(target) ? barOf(target)->border() : 0);
}
// 0 none, 1 a single line.
void writeBorder(PropertyTarget& target, HandlerContext&, const QString& value)
{
    const double n = language::TextToNumber(value);
    // Only exactly 0 or 1 is taken; a value such as 0.5 or 2 leaves the border unchanged.
    if (ProgramToolBar* bar = barOf(target); bar && (n == 0 || n == 1)) bar->setBorder(int(n));
}

QString readWraps(PropertyTarget& target, HandlerContext&, const QString&)
{
    return flagText(barOf(target) && barOf(target)->wraps());
}
void writeWraps(PropertyTarget& target, HandlerContext&, const QString& value)
{
    if (ProgramToolBar* bar = barOf(target)) bar->setWraps(isOn(value));
}

// The mask colour of its pictures, read as the number of the colour.
QString readMask(PropertyTarget& target, HandlerContext&, const QString&)
{
    // With no list made yet, the default mask colour of a fresh empty ImageList is answered, so
    // reading never creates the list.
    const ImageList* list = target.registry.imageLists().find(target.object.id, PictureList);
    return QString::number(list ? list->maskColour() : ImageList(QSize()).maskColour());
}
void writeMask(PropertyTarget& target, HandlerContext&, const QString& value)
{
    // The writer uses obtain where the reader uses find, because the colour needs a list to be
    // kept in.
    target.registry.imageLists()
        .obtain(target.object.id, PictureList)
        .setMaskColour(interpreter::ParseColourText(value));
    // The pictures shown take the new mask.
    ProgramToolBar* bar = barOf(target);
    // After obtain the list is there, so the loop below can use it.
    const ImageList* list = target.registry.imageLists().find(target.object.id, PictureList);
    // Buttons are counted from 1. Only those with a picture (image > 0) get their icon rebuilt
    // from the list; the others keep theirs.
    for (int i = 1; bar && i <= bar->count(); ++i)
        if (ToolButton* button = bar->button(i); button->image > 0) button->action->setIcon(list->icon(button->image));
}

// 場所 and 配置 reach the same dock functions. 個数 has no writer, so it can only be read.
constexpr ObjectPropertyRow Bar[] = {
    {u"個数", &readCount, nullptr},
    {u"場所", &readDock, &writeDock},
    {u"配置", &readDock, &writeDock},
    {u"見た目", &readLook, &writeLook},
    {u"文字配置", &readCaptionPlace, &writeCaptionPlace},
    {u"境界線", &readBorder, &writeBorder},
    {u"折り返し", &readWraps, &writeWraps},
    {u"透明色", &readMask, &writeMask},
};

// One button.
ToolButton& buttonOf(ItemPropertyTarget& target)
{
    // Dereferences without any check. The target must name a tool bar, and button() must return a
    // button for the position.
    return *barOf(target.object.widget.data())->button(target.position);
}

QString readCaption(ItemPropertyTarget& target, HandlerContext&, const QString&)
{
    return buttonOf(target).action->text();
}
void writeCaption(ItemPropertyTarget& target, HandlerContext&, const QString& value)
{
    buttonOf(target).action->setText(value);
}

QString readTip(ItemPropertyTarget& target, HandlerContext&, const QString&)
{
    // Qt answers the caption for a tip never set: the program's is kept.
    return buttonOf(target).tip;
}
void writeTip(ItemPropertyTarget& target, HandlerContext&, const QString& value)
{
    // The tip is kept on the button as well as on the action, so readTip answers exactly what was
    // written.
    buttonOf(target).tip = value;
    buttonOf(target).action->setToolTip(value);
}

// 0 up, 1 pressed.
QString readPressed(ItemPropertyTarget& target, HandlerContext&, const QString&)
{
    const ToolButton& button = buttonOf(target);
    // A button that is not checkable always reads as off.
    return flagText(button.action->isCheckable() && button.action->isChecked());
}
void writePressed(ItemPropertyTarget& target, HandlerContext&, const QString& value)
{
    // Pressing goes through the bar by position rather than through the button's action.
    barOf(target.object.widget.data())->setPressed(target.position, isOn(value));
}

// 0 button, 1 check, 2 one of a group, 3 separator, 4 placeholder, 5 drop-down.
QString readStyle(ItemPropertyTarget& target, HandlerContext&, const QString&)
{
    return QString::number(buttonOf(target).style);
}
void writeStyle(ItemPropertyTarget& target, HandlerContext&, const QString& value)
{
    const double n = language::TextToNumber(value);
    // Only whole numbers from 0 to 5 are taken. For example, 2.5 fails n == int(n) and 6 fails the
    // range; both leave the style unchanged.
    if (n >= 0 && n <= 5 && n == int(n)) barOf(target.object.widget.data())->setButtonStyle(target.position, int(n));
}

QString readNumber(ItemPropertyTarget& target, HandlerContext&, const QString&)
{
    // The position as already resolved from an index or a key.
    return QString::number(target.position);
}

QString readDescription(ItemPropertyTarget& target, HandlerContext&, const QString&)
{
    return buttonOf(target).description;
}
void writeDescription(ItemPropertyTarget& target, HandlerContext&, const QString& value)
{
    buttonOf(target).description = value;
}

QString readInformation(ItemPropertyTarget& target, HandlerContext&, const QString&)
{
    return buttonOf(target).information;
}
void writeInformation(ItemPropertyTarget& target, HandlerContext&, const QString& value)
{
    buttonOf(target).information = value;
}

QString readPicture(ItemPropertyTarget& target, HandlerContext&, const QString&)
{
    // 0 means no picture; any other value is a position in image list 0.
    return QString::number(buttonOf(target).image);
}
// The picture goes into the tool bar's image list (once per picture text).
void writePicture(ItemPropertyTarget& target, HandlerContext& context, const QString& value)
{
    // Id and position are copied out first. After AddImage the bar is looked up anew by id, so
    // nothing is read through target after that call.
    const ObjectId id = target.object.id;
    const int position = target.position;
    ImageList& list = target.registry.imageLists().obtain(id, PictureList);
    const int image = AddImage(context, target.registry, list, value);
    ProgramObject* object = target.registry.object(id);
    ProgramToolBar* bar = object ? barOf(object->widget.data()) : nullptr;
    ToolButton* button = bar ? bar->button(position) : nullptr;
    // An image of 0 means AddImage added nothing, so the button keeps its picture.
    if (!button || image == 0) return;
    button->image = image;
    button->action->setIcon(list.icon(image));
}

QString readEnabled(ItemPropertyTarget& target, HandlerContext&, const QString&)
{
    return flagText(buttonOf(target).action->isEnabled());
}
void writeEnabled(ItemPropertyTarget& target, HandlerContext&, const QString& value)
{
    buttonOf(target).action->setEnabled(isOn(value));
}

QString readVisible(ItemPropertyTarget& target, HandlerContext&, const QString&)
{
    return flagText(buttonOf(target).action->isVisible());
}
void writeVisible(ItemPropertyTarget& target, HandlerContext&, const QString& value)
{
    buttonOf(target).action->setVisible(isOn(value));
}

constexpr ItemPropertyRow Button[] = {
    {u"名前", &readCaption, &writeCaption},
    {u"ヒント", &readTip, &writeTip},
    {u"チェック", &readPressed, &writePressed},
    {u"見た目", &readStyle, &writeStyle},
    {u"番号", &readNumber, nullptr},
    {u"説明", &readDescription, &writeDescription},
    {u"絵", &readPicture, &writePicture},
    {u"情報", &readInformation, &writeInformation},
    {u"有効", &readEnabled, &writeEnabled},
    {u"表示", &readVisible, &writeVisible},
};

// The item count for the item layer; 0 for a widget that is not a tool bar.
int buttonCount(QWidget& widget)
{
    ProgramToolBar* bar = barOf(&widget);
    return bar ? bar->count() : 0;
}

// 0 when there is no bar; otherwise whatever positionOfKey answers for the key.
int buttonOfKey(QWidget& widget, const QString& key)
{
    ProgramToolBar* bar = barOf(&widget);
    return bar ? bar->positionOfKey(key) : 0;
}

std::span<const ItemPropertyRow> buttonRows()
{
    return Button;
}

// 追加: "-" is an empty gap; with a picture the button shows it (a picture
// that cannot be read adds no button) and its caption is its tip too. The
// caption is the button's key unless another button has that key.
bool addButton(HandlerContext& context, ItemTarget& target, const QString& value, const QString& picture,
               const QString&)
{
    const ObjectId id = target.object.id;
    // A "-" value never reads the picture argument.
    if (value == u"-") {
        if (ProgramToolBar* bar = barOf(target.object.widget.data())) bar->appendPlaceholder();
        return true;
    }
    QIcon icon;
    int image = 0;
    // With no picture text, the button gets an empty icon and image 0.
    if (!picture.isEmpty()) {
        ImageList& list = target.registry.imageLists().obtain(id, PictureList);
        image = AddImage(context, target.registry, list, picture);
        // The add still answers true, so it counts as handled even though no button was made.
        if (image == 0) return true;
        icon = list.icon(image);
    }
    // The bar is looked up again by id after AddImage, as in writePicture.
    ProgramObject* object = target.registry.object(id);
    ProgramToolBar* bar = object ? barOf(object->widget.data()) : nullptr;
    if (!bar) return true;
    // value is passed twice: once as the caption and once as the key.
    bar->appendButton(value, icon, value);
    // The new button is the last one, at position count().
    ToolButton* button = bar->button(bar->count());
    button->image = image;
    // Only a button with a picture gets its caption as its tip; a text-only button's tip stays
    // empty.
    if (image > 0) {
        button->tip = value;
        button->action->setToolTip(value);
    }
    return true;
}

}  // namespace

// 消せ takes no button away: a tool bar's items are not among those it removes.
const ItemKindRow ToolButtonItems = {&addButton, nullptr, nullptr};
// Gives no function for a selected position, unlike TreeViewItemProperties.
const ItemPropertyKind ToolButtonItemProperties = {false, &buttonCount, &buttonOfKey, &buttonRows};

std::span<const ObjectPropertyRow> ToolBarRows()
{
    return Bar;
}

}  // namespace qoz::objects
