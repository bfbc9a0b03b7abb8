#include "interpreter/value_resolver.h"
#include "language/list_text.h"
#include "language/number_text.h"
#include "objects/item_kinds.h"
#include "objects/list_controls.h"
#include "objects/list_items.h"
#include "objects/property_support.h"

#include <QStorageInfo>

// The properties of the list kinds: the items of a list box and of the two
// drop-downs (their number, the current one, the whole list, sorting and
// choosing several), the folder a folder list shows and the drive a drive
// list has chosen.
namespace qoz::objects {

using interpreter::HandlerContext;

namespace {

QWidget& widgetOf(PropertyTarget& target)
{
    return *target.object.widget;
}

// A value written as a list (A、B) is evaluated whole where one value is
// meant.
QString wholeValue(HandlerContext& context, const PropertyTarget& target, const QString& value)
{
    return target.listAsWritten ? interpreter::ResolveValue(context, value) : value;
}

// The items of a list value: written as a list, each evaluated; otherwise
// split at its lines, or else at its commas. An empty value holds none.
QStringList listValue(HandlerContext& context, const PropertyTarget& target, const QString& value)
{
    if (!target.listAsWritten) return value.isEmpty() ? QStringList() : SplitEntries(value);
    QStringList items;
    for (const QString& item : interpreter::ValueListItems(value))
        items.append(interpreter::ResolveValue(context, item.trimmed()));
    return items;
}

// A position as the program writes it; false for what is no 32-bit number.
bool position(const QString& value, int& result)
{
    if (!language::IsNumericText(value)) return false;
    const double n = language::TextToNumber(value);
    if (n < -2147483648.0 || n > 2147483647.0) return false;
    result = static_cast<int>(n);
    return true;
}

QString readCount(PropertyTarget& target, HandlerContext&, const QString&)
{
    return QString::number(ItemCount(widgetOf(target)));
}

QString readCurrent(PropertyTarget& target, HandlerContext&, const QString&)
{
    return QString::number(CurrentItem(widgetOf(target)));
}
// A number that names no item leaves the choice as it was.
void writeCurrent(PropertyTarget& target, HandlerContext& context, const QString& value)
{
    int n = 0;
    if (position(wholeValue(context, target, value), n)) SetCurrentItem(widgetOf(target), n);
}

QString readSorted(PropertyTarget& target, HandlerContext&, const QString&)
{
    return flagText(KeepsSorted(widgetOf(target)));
}
void writeSorted(PropertyTarget& target, HandlerContext& context, const QString& value)
{
    SetKeepsSorted(widgetOf(target), isOn(wholeValue(context, target, value)));
}

QString readSeveral(PropertyTarget& target, HandlerContext&, const QString&)
{
    return flagText(ChoosesSeveral(widgetOf(target)));
}
void writeSeveral(PropertyTarget& target, HandlerContext& context, const QString& value)
{
    SetChoosesSeveral(widgetOf(target), isOn(wholeValue(context, target, value)));
}

// Items are joined by "," with the ones holding a separator escaped, so
// that what is read can be written back as the same items.
QString readAll(PropertyTarget& target, HandlerContext&, const QString&)
{
    return language::EscapedList(ItemTexts(widgetOf(target)));
}
void writeAll(PropertyTarget& target, HandlerContext& context, const QString& value)
{
    ReplaceItems(widgetOf(target), listValue(context, target, value));
}

void writeAdd(PropertyTarget& target, HandlerContext& context, const QString& value)
{
    AddListEntry(widgetOf(target), wholeValue(context, target, value));
}

// A position that is not there removes nothing.
void writeRemove(PropertyTarget& target, HandlerContext& context, const QString& value)
{
    int n = 0;
    if (position(wholeValue(context, target, value), n)) RemoveItem(widgetOf(target), n);
}

QString readChosen(PropertyTarget& target, HandlerContext&, const QString&)
{
    return language::EscapedList(ChosenTexts(widgetOf(target)));
}
void writeChosen(PropertyTarget& target, HandlerContext& context, const QString& value)
{
    ChooseItems(widgetOf(target), listValue(context, target, value));
}

FolderList* folderListOf(PropertyTarget& target)
{
    return dynamic_cast<FolderList*>(target.object.widget.data());
}

QString readFolderCount(PropertyTarget& target, HandlerContext&, const QString&)
{
    FolderList* list = folderListOf(target);
    return QString::number(list ? list->folderCount() : 0);
}

QString readFolderPosition(PropertyTarget& target, HandlerContext&, const QString&)
{
    FolderList* list = folderListOf(target);
    return QString::number(list ? list->folderPosition() : -1);
}
void writeFolderPosition(PropertyTarget& target, HandlerContext& context, const QString& value)
{
    int n = 0;
    if (FolderList* list = folderListOf(target); list && position(wholeValue(context, target, value), n))
        list->setFolderPosition(n);
}

QString readFolder(PropertyTarget& target, HandlerContext&, const QString&)
{
    FolderList* list = folderListOf(target);
    return list ? list->folder() : QString();
}
// A relative folder is read against the working folder; what is no folder
// leaves the list as it was.
void writeFolder(PropertyTarget& target, HandlerContext& context, const QString& value)
{
    if (FolderList* list = folderListOf(target))
        list->showFolder(context.absolutePath(wholeValue(context, target, value)));
}

// A drive is named by its folder, or by any path on it.
QString readDrive(PropertyTarget& target, HandlerContext&, const QString&)
{
    const QWidget& widget = widgetOf(target);
    const int current = CurrentItem(widget);
    return current >= 0 ? ItemText(widget, current) : QString();
}
void writeDrive(PropertyTarget& target, HandlerContext& context, const QString& value)
{
    QWidget& widget = widgetOf(target);
    const QString path = context.absolutePath(wholeValue(context, target, value));
    QString root = QStorageInfo(path).rootPath();
    if (!root.endsWith(u'/')) root += u'/';
    const int at = static_cast<int>(ItemTexts(widget).indexOf(root));
    if (at >= 0) SetCurrentItem(widget, at);
}

constexpr ObjectPropertyRow List[] = {
    {u"個数", &readCount, nullptr},
    {u"番号", &readCurrent, &writeCurrent},
    {u"ソート", &readSorted, &writeSorted},
    {u"複数選択", &readSeveral, &writeSeveral},
    {u"一覧", &readAll, &writeAll},
    {u"追加", nullptr, &writeAdd},
    {u"削除", nullptr, &writeRemove},
    {u"選択一覧", &readChosen, &writeChosen},
};

constexpr ObjectPropertyRow Folders[] = {
    {u"個数", &readFolderCount, nullptr},
    {u"番号", &readFolderPosition, &writeFolderPosition},
    {u"フォルダ", &readFolder, &writeFolder},
};

constexpr ObjectPropertyRow Drives[] = {
    {u"個数", &readCount, nullptr},
    {u"番号", &readCurrent, &writeCurrent},
    {u"ドライブ", &readDrive, &writeDrive},
};

}  // namespace

std::span<const ObjectPropertyRow> ListRows()
{
    return List;
}

std::span<const ObjectPropertyRow> FolderListRows()
{
    return Folders;
}

std::span<const ObjectPropertyRow> DriveListRows()
{
    return Drives;
}

}  // namespace qoz::objects
