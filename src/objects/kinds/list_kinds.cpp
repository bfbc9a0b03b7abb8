#include "objects/item_kinds.h"
#include "objects/kinds/kind_families.h"
#include "objects/list_controls.h"
#include "objects/property_support.h"
#include "platform/drive_roots.h"

#include <QScrollBar>

// The list kinds: リスト, 選択リスト, 入力選択リスト, フォルダリスト and
// ドライブリスト. Their 内容 is the chosen item; a drop-down's click is the
// choice of an item while its window is shown, a folder or drive list's the
// choice of a folder or drive. The first three hold the program's items.
namespace qoz::objects {

namespace {

// The items of a list are one line each, all of a height: the list lays
// them out without measuring each, which keeps a list of a hundred thousand
// items filled one by one from being measured anew at every turn.
QWidget* makeList(const KindDescriptor&, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setUniformItemSizes(true);
    return list;
}

QWidget* makeDropDown(const KindDescriptor&, QWidget* parent)
{
    return new ProgramComboBox(false, parent);
}

QWidget* makeCombo(const KindDescriptor&, QWidget* parent)
{
    return new ProgramComboBox(true, parent);
}

QWidget* makeFolders(const KindDescriptor&, QWidget* parent)
{
    return new FolderList(parent);
}

QWidget* makeDrives(const KindDescriptor&, QWidget* parent)
{
    auto* drives = new ProgramComboBox(false, parent);
    drives->addItems(platform::DriveRoots());
    drives->setCurrentIndex(0);
    return drives;
}

void connectScrolling(QListWidget& list, QObject& receiver, HappeningSink& sink)
{
    QObject::connect(
        list.verticalScrollBar(), &QScrollBar::valueChanged, &receiver, [&sink] { sink.happened(Happening::Scroll); });
}

// A list's scrolling is its を移動.
void connectList(QWidget& widget, QObject& receiver, HappeningSink& sink)
{
    connectScrolling(static_cast<QListWidget&>(widget), receiver, sink);
}

// A drop-down's choice is its click while its window is shown.
void connectChoice(QComboBox& combo, QObject& receiver, HappeningSink& sink)
{
    QObject::connect(
        &combo, &QComboBox::currentIndexChanged, &receiver, [&sink] { sink.happened(Happening::ClickWhileShown); });
}

// The text a drop-down list shows changes with the choice: a change after
// the click.
void connectDropDown(QWidget& widget, QObject& receiver, HappeningSink& sink)
{
    auto& combo = static_cast<QComboBox&>(widget);
    connectChoice(combo, receiver, sink);
    QObject::connect(&combo, &QComboBox::currentTextChanged, &receiver, [&sink] { sink.happened(Happening::Change); });
}

// What is typed into an editable drop-down is a change.
void connectCombo(QWidget& widget, QObject& receiver, HappeningSink& sink)
{
    auto& combo = static_cast<QComboBox&>(widget);
    connectChoice(combo, receiver, sink);
    QObject::connect(&combo, &QComboBox::editTextChanged, &receiver, [&sink] { sink.happened(Happening::Change); });
}

// A folder list's choice is its click; it scrolls like a list.
void connectFolders(QWidget& widget, QObject& receiver, HappeningSink& sink)
{
    auto& list = static_cast<QListWidget&>(widget);
    connectScrolling(list, receiver, sink);
    QObject::connect(&list, &QListWidget::currentRowChanged, &receiver, [&sink] { sink.happened(Happening::Click); });
}

// A drive list's choice is its click, shown or not.
void connectDrives(QWidget& widget, QObject& receiver, HappeningSink& sink)
{
    QObject::connect(static_cast<QComboBox*>(&widget), &QComboBox::currentIndexChanged, &receiver, [&sink] {
        sink.happened(Happening::Click);
    });
}

QString listContent(QWidget& widget)
{
    const QListWidgetItem* item = static_cast<QListWidget&>(widget).currentItem();
    return item ? item->text() : QString();
}
// Writing 内容 chooses the item with that text.
bool setListContent(QWidget& widget, const QString& text)
{
    auto& list = static_cast<QListWidget&>(widget);
    const QList<QListWidgetItem*> found = list.findItems(text, Qt::MatchFixedString);
    if (!found.isEmpty()) list.setCurrentItem(found.first());
    return true;
}

// An editable drop-down's 内容 is its edit text, taken as typed.
QString comboContent(QWidget& widget)
{
    auto& combo = static_cast<QComboBox&>(widget);
    return combo.isEditable() || combo.currentIndex() >= 0 ? combo.currentText() : QString();
}
bool setComboContent(QWidget& widget, const QString& text)
{
    auto& combo = static_cast<QComboBox&>(widget);
    if (combo.isEditable())
        combo.setEditText(text);
    else if (const int at = combo.findText(text, Qt::MatchFixedString); at >= 0)
        combo.setCurrentIndex(at);
    return true;
}

// The list kinds have no caption.
constexpr PropertyRowGroup ListProperties[] = {
    &CommonRows, &GeometryRows, &ArrangementRows, &AppearanceRows, &PlacementRows, &ListRows};
constexpr PropertyRowGroup FolderProperties[] = {
    &CommonRows, &GeometryRows, &ArrangementRows, &AppearanceRows, &PlacementRows, &FolderListRows};
constexpr PropertyRowGroup DriveProperties[] = {
    &CommonRows, &GeometryRows, &ArrangementRows, &AppearanceRows, &PlacementRows, &DriveListRows};

constexpr ContentAccess ListContent = {&listContent, &setListContent};
constexpr ContentAccess ComboContent = {&comboContent, &setComboContent};

constexpr KindDescriptor Kinds[] = {
    {.kind = ObjectKind::ListBox,
     .word = u"リスト",
     .size = {65, 18},
     .make = &makeList,
     .properties = ListProperties,
     .traits = {.mouse = true,
                .clickOnRelease = true,
                .doubleClick = true,
                .keys = true,
                .typing = true,
                .focus = true,
                .scrolls = true,
                .acceptsDrops = true},
     .connectSignals = &connectList,
     .contentAccess = ListContent,
     .items = &ListItemKind},
    {.kind = ObjectKind::DropDownList,
     .word = u"選択リスト",
     .size = {65, 20},
     .make = &makeDropDown,
     .properties = ListProperties,
     .traits = {.clickSignal = true, .doubleClick = true, .focus = true, .change = true},
     .connectSignals = &connectDropDown,
     .contentAccess = ComboContent,
     .items = &ListItemKind},
    {.kind = ObjectKind::ComboBox,
     .word = u"入力選択リスト",
     .size = {65, 20},
     .make = &makeCombo,
     .properties = ListProperties,
     .traits = {.clickSignal = true, .doubleClick = true, .keys = true, .typing = true, .focus = true, .change = true},
     .connectSignals = &connectCombo,
     .contentAccess = ComboContent,
     .items = &ListItemKind},
    {.kind = ObjectKind::FolderList,
     .word = u"フォルダリスト",
     .size = {49, 20},
     .make = &makeFolders,
     .properties = FolderProperties,
     .traits = {.mouse = true, .clickSignal = true, .keys = true, .typing = true, .focus = true, .scrolls = true},
     .connectSignals = &connectFolders,
     .contentAccess = ListContent},
    {.kind = ObjectKind::DriveList,
     .word = u"ドライブリスト",
     .size = {49, 20},
     .make = &makeDrives,
     .properties = DriveProperties,
     .traits = {.clickSignal = true, .focus = true},
     .connectSignals = &connectDrives,
     .contentAccess = ComboContent},
};

}  // namespace

std::span<const KindDescriptor> ListDescriptors()
{
    return Kinds;
}

}  // namespace qoz::objects
