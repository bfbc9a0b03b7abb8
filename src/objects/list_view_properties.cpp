/*
 * Maps the program's list-view properties onto a ListView widget, its model of rows and the two
 * image lists the registry keeps under the view's id. Three tables drive this: View for the whole
 * view, Item for one row by its position from 1, and Header for one column, where each position is
 * turned into a model row or column by subtracting one. Pictures go into the image lists first,
 * and showIcons then copies both lists into the model's large and small icon vectors, so a change
 * to a list must be followed by showIcons to reach the screen. Most writes that add, remove, sort
 * or check rows are wrapped in the view's writeQuietly. The tables are exported through
 * ListViewRows, ListViewItems and ListViewItemProperties, and ClearListView empties the rows.
 */
#include "interpreter/colours.h"
#include "interpreter/message_reporting.h"
#include "language/list_text.h"
#include "language/number_text.h"
#include "language/text_helpers.h"
#include "objects/image_lists.h"
#include "objects/object_registry.h"
#include "objects/pictures.h"
#include "objects/property_support.h"
#include "objects/view_items.h"
#include "objects/view_widgets.h"
#include "platform/message_box_style.h"

#include <QHeaderView>
#include <QListView>
#include <QTreeView>

#include <array>
#include <cmath>

// The list view: one model of items (rows) with their column texts, shown
// as large icons, small icons, a list or a table of details; its items by
// reference (リストビュー1の2番目の内容, 「キー」の色, 選択の内容) and its column
// headers (リストビュー1の1番目の見出しの幅). Items and columns count from 1.
namespace qoz::objects {

using interpreter::HandlerContext;

namespace {

// Image list 0 holds the large icons (32 × 32), list 1 the small (16 × 16).
constexpr int LargeList = 0;
// Both numbers are keyed together with the object's id, so each list view has its own pair of
// lists.
constexpr int SmallList = 1;

// A null widget or any widget that is not a ListView gives null, so every caller tests the result
// before using it.
ListView* viewOf(QWidget* widget)
{
    return dynamic_cast<ListView*>(widget);
}

ListView* viewOf(PropertyTarget& target)
{
    return viewOf(target.object.widget.data());
}

// Precondition: the target's widget must be a ListView, because the cast result is dereferenced
// with no null test; the Item and Header tables read the view through this overload.
ListView& viewOf(ItemPropertyTarget& target)
{
    return *viewOf(target.object.widget.data());
}

// readItemMark reports marks with these English words, while the view's own flags go through
// flagText.
QString trueFalse(bool on)
{
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

// A row of the list rule: "、" and "，" count as ",", elements that are not
// numbers are unescaped.
QStringList rowTexts(const QString& row)
{
    // Example: "A、B，C" folds to "A,B,C" and splits into A, B and C; an element such as "12" is
    // kept as written and only the others are unescaped.
    QStringList texts = language::FoldListSeparators(row).split(u',');
    for (QString& text : texts)
        if (!language::IsNumericText(text)) text = language::UnescapeField(text);
    return texts;
}

// The rows of a value: its lines each with column texts, or (without a
// line break and unless `alwaysRows`) each element one item.
std::vector<QStringList> rowsOf(const QString& value, bool alwaysRows)
{
    // An empty value gives no rows, so writing it through replaceItems leaves the list empty.
    std::vector<QStringList> rows;
    if (value.isEmpty()) return rows;
    // Only "\r\n" counts as a line break. Example: "a,b\r\nc,d" gives rows [a,b] and [c,d]; "a,b"
    // gives two items a and b, or with alwaysRows one item a with column text b.
    if (alwaysRows || value.contains(QStringLiteral("\r\n"))) {
        for (const QString& line : value.split(QStringLiteral("\r\n"))) rows.push_back(rowTexts(line));
    } else {
        for (const QString& element : rowTexts(value)) rows.push_back({element});
    }
    return rows;
}

// The icons the model draws follow the image lists.
void showIcons(ObjectRegistry& registry, ObjectId id, ListView& view)
{
    // Both model vectors are cleared and refilled, so after any change they hold copies of the
    // lists in order: image i of a list (counted from 1) sits at index i−1.
    ListViewModel& model = view.model();
    model.large.clear();
    model.small.clear();
    if (const ImageList* list = registry.imageLists().find(id, LargeList))
        for (int i = 1; i <= list->count(); ++i) model.large << list->icon(i);
    if (const ImageList* list = registry.imageLists().find(id, SmallList))
        for (int i = 1; i <= list->count(); ++i) model.small << list->icon(i);
    view.refreshIcons();
}

// The two lists, made when missing, each beginning with the window's icon.
void makeIconLists(ObjectRegistry& registry, ProgramObject& object)
{
    ImageLists& lists = registry.imageLists();
    // Only the large list is tested, since the two are always created together below.
    if (lists.find(object.id, LargeList)) return;
    const ProgramObject* window = registry.object(object.windowId);
    // With no window or no widget the icon is null, so the first image of each list comes from a
    // null pixmap.
    const QIcon icon = window && window->widget ? window->widget->windowIcon() : QIcon();
    lists.create(object.id, LargeList, QSize(32, 32), icon.pixmap(32, 32).toImage());
    lists.create(object.id, SmallList, QSize(16, 16), icon.pixmap(16, 16).toImage());
}

// A picture as a file and an icon number: the large or the small form.
QString sizedPicture(const QString& picture, bool large)
{
    // Example: "icons.dll、3" becomes "icons.dll,3,大" for the large form; a value with one part
    // such as "a.png" is returned as it is, and parts after the second are dropped.
    const QStringList parts = language::FoldListSeparators(picture).split(u',');
    if (parts.size() < 2) return parts.value(0);
    return parts[0] + u',' + parts[1] + u',' + (large ? u'大' : u'小');
}

// The picture appended to both lists (never shared between items); the
// position of the new large icon, 0 when there is no picture or it cannot
// be read.
int addIcon(HandlerContext& context, ObjectRegistry& registry, ObjectId id, const QString& picture)
{
    // An empty picture or an unknown object adds nothing and gives 0, the icon number rows take
    // when they have none.
    if (picture.isEmpty()) return 0;
    ProgramObject* object = registry.object(id);
    if (!object) return 0;
    // The lists are made before the picture is read, so they exist even when the read fails and 0
    // is returned.
    makeIconLists(registry, *object);
    QImage large;
    if (!ReadPicture(context, registry, sizedPicture(picture, true), large)) return 0;
    ImageList* largeList = registry.imageLists().find(id, LargeList);
    ImageList* smallList = registry.imageLists().find(id, SmallList);
    if (!largeList || !smallList) return 0;
    const int position = largeList->append(large, QString());
    QImage small;
    // When the small form cannot be read, the large image goes into the small list too, so both
    // lists grow by one and keep equal counts.
    if (ReadPicture(context, registry, sizedPicture(picture, false), small))
        smallList->append(small, QString());
    else
        smallList->append(large, QString());
    // The object is looked up again by id rather than reusing the pointer taken above, and the
    // view's icons are refreshed only if it is still a ListView.
    if (ProgramObject* again = registry.object(id))
        if (ListView* view = viewOf(again->widget.data())) showIcons(registry, id, *view);
    return position;
}

void fill(ListView& view, const std::vector<QStringList>& rows, int icon, bool replace)
{
    // Every row of one call gets the same icon; keepSorted runs after the append, inside the same
    // quiet write.
    view.writeQuietly([&] {
        if (replace) view.model().removeAllRows();
        view.model().appendRows(rows, icon);
        view.keepSorted();
    });
}

// A look is the index of its word, 0 to 3; readArrangement treats 3 (詳細) as having no arrangement.
constexpr std::array<QStringView, 4> LookWords = {u"大きいアイコン", u"小さいアイコン", u"一覧", u"詳細"};

QString readLook(PropertyTarget& target, HandlerContext&, const QString&)
{
    return WordOf(LookWords, viewOf(target) ? viewOf(target)->look() : 0);
}
void writeLook(PropertyTarget& target, HandlerContext&, const QString& value)
{
    const int n = WordNumber(LookWords, value);
    // A word that is not in the table gives a number outside 0 to 3, which changes nothing.
    if (ListView* view = viewOf(target); view && n >= 0 && n < int(LookWords.size())) view->setLook(n);
}

// Icons are arranged from the top in rows; a list runs down in columns.
QString readArrangement(PropertyTarget& target, HandlerContext&, const QString&)
{
    ListView* view = viewOf(target);
    // A missing view also reads as なし.
    if (!view || view->look() == 3) return QStringLiteral("なし");
    return view->iconView().flow() == QListView::LeftToRight ? QStringLiteral("上") : QStringLiteral("左");
}

// The flags kept on the view, each with what it changes.
struct Flag {
    const char* name;
    void (*apply)(ListView& view, bool on);
};

// The flags are dynamic Qt properties on the view; one never written reads as an invalid variant,
// which gives false, and a null view gives false.
bool flagOf(QObject* view, const char* name)
{
    return view && view->property(name).toBool();
}

// The template takes the name array's address, so each array below gets its own reader and writer.
template <const char* Name>
QString readFlag(PropertyTarget& target, HandlerContext&, const QString&)
{
    return flagText(flagOf(viewOf(target), Name));
}

// writeFlag compares its Name pointer with these arrays, so a flag has an effect only when
// instantiated with these very constants.
constexpr char FullRow[] = "qozFullRow";
constexpr char GridLines[] = "qozGridLines";
constexpr char AutoSelect[] = "qozAutoSelect";
constexpr char HotTracking[] = "qozHotTracking";
constexpr char FlatScrollBars[] = "qozFlatScrollBars";
constexpr char MovableColumns[] = "qozMovableColumns";

template <const char* Name>
void writeFlag(PropertyTarget& target, HandlerContext&, const QString& value)
{
    ListView* view = viewOf(target);
    if (!view) return;
    const bool on = isOn(value);
    // Every flag is stored as a property so it reads back; only FullRow, MovableColumns and
    // HotTracking also change a widget here, and the rest are only stored.
    view->setProperty(Name, on);
    if constexpr (Name == FullRow)
        view->detailView().setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    if constexpr (Name == MovableColumns) view->detailView().header()->setSectionsMovable(on);
    if constexpr (Name == HotTracking) {
        // Hover is set on both inner views so the setting holds whichever look is shown.
        view->iconView().setAttribute(Qt::WA_Hover, on);
        view->detailView().setAttribute(Qt::WA_Hover, on);
    }
}

QString readHeadersShown(PropertyTarget& target, HandlerContext&, const QString&)
{
    // The headers shown are those of the detail view; with no view this reads as off.
    return flagText(viewOf(target) && !viewOf(target)->detailView().isHeaderHidden());
}
void writeHeadersShown(PropertyTarget& target, HandlerContext&, const QString& value)
{
    if (ListView* view = viewOf(target)) view->detailView().setHeaderHidden(!isOn(value));
}

QString readCheckBoxes(PropertyTarget& target, HandlerContext&, const QString&)
{
    return flagText(viewOf(target) && viewOf(target)->model().checkBoxes);
}
void writeCheckBoxes(PropertyTarget& target, HandlerContext&, const QString& value)
{
    if (ListView* view = viewOf(target)) view->setCheckBoxes(isOn(value));
}

QString readEditing(PropertyTarget& target, HandlerContext&, const QString&)
{
    return flagText(viewOf(target) && viewOf(target)->labelEditing().allowed);
}
// 1 lets the user edit; anything else leaves the edit to the program.
void writeEditing(PropertyTarget& target, HandlerContext&, const QString& value)
{
    if (ListView* view = viewOf(target)) view->setAllowEditing(language::TextToNumber(value) == 1);
}

QString readEditedText(PropertyTarget& target, HandlerContext&, const QString&)
{
    // The edited text and the refused flag live in the view's label-editing state; this reader
    // gives an empty text when there is no view.
    return viewOf(target) ? viewOf(target)->labelEditing().editedText : QString();
}

QString readEditRefused(PropertyTarget& target, HandlerContext&, const QString&)
{
    return flagText(viewOf(target) && viewOf(target)->labelEditing().refused);
}
void writeEditRefused(PropertyTarget& target, HandlerContext&, const QString& value)
{
    // The program sets this flag on the view's label-editing state; reading returns the same flag.
    if (ListView* view = viewOf(target)) view->labelEditing().refused = isOn(value);
}

QString readCount(PropertyTarget& target, HandlerContext&, const QString&)
{
    return QString::number(viewOf(target) ? viewOf(target)->count() : 0);
}

QStandardItem* selectedItem(ListView* view)
{
    // A negative selected row means nothing is chosen, and then no item is returned.
    const int row = view ? view->selectedRow() : -1;
    return row < 0 ? nullptr : view->model().item(row, 0);
}

QString readContent(PropertyTarget& target, HandlerContext&, const QString&)
{
    const QStandardItem* item = selectedItem(viewOf(target));
    // With no selection the content reads as "0", not as an empty text.
    return item ? item->text() : QStringLiteral("0");
}
void writeContent(PropertyTarget& target, HandlerContext&, const QString& value)
{
    if (QStandardItem* item = selectedItem(viewOf(target))) item->setText(value);
}

QString readNumber(PropertyTarget& target, HandlerContext&, const QString&)
{
    // The selected row plus one: row 2 reads as 3, and no selection (−1) reads as 0.
    return QString::number(viewOf(target) ? viewOf(target)->selectedRow() + 1 : 0);
}
void writeNumber(PropertyTarget& target, HandlerContext&, const QString& value)
{
    qint32 n = 0;
    // A value that ToInt32 rejects changes nothing; otherwise 番号=3 selects row 2, and 0 passes −1
    // to selectRow.
    if (ListView* view = viewOf(target); view && language::ToInt32(language::TextToNumber(value), n))
        view->selectRow(n - 1);
}

QString readCheck(PropertyTarget& target, HandlerContext&, const QString&)
{
    const QStandardItem* item = selectedItem(viewOf(target));
    return flagText(item && item->data(Qt::CheckStateRole).toInt() == Qt::Checked);
}
void writeCheck(PropertyTarget& target, HandlerContext&, const QString& value)
{
    ListView* view = viewOf(target);
    QStandardItem* item = selectedItem(view);
    // Only the selected item is changed, inside a quiet write; with no selection nothing happens.
    if (item) view->writeQuietly([&] { item->setData(isOn(value) ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole); });
}

QString readMultiple(PropertyTarget& target, HandlerContext&, const QString&)
{
    ListView* view = viewOf(target);
    // Only the icon view's mode is read, since the writer below sets the same mode on both views.
    return flagText(view && view->iconView().selectionMode() == QAbstractItemView::ExtendedSelection);
}
void writeMultiple(PropertyTarget& target, HandlerContext&, const QString& value)
{
    ListView* view = viewOf(target);
    if (!view) return;
    const auto mode = isOn(value) ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection;
    view->iconView().setSelectionMode(mode);
    view->detailView().setSelectionMode(mode);
}

QString readMask(PropertyTarget& target, HandlerContext&, const QString&)
{
    const ImageList* list = target.registry.imageLists().find(target.object.id, SmallList);
    // With no small list yet, the mask colour of a freshly made empty ImageList is reported.
    return QString::number(list ? list->maskColour() : ImageList(QSize()).maskColour());
}
// Both lists take the colour; a view without icons has no lists to change,
// and the program is told to add pictures first.
void writeMask(PropertyTarget& target, HandlerContext& context, const QString& value)
{
    ImageLists& lists = target.registry.imageLists();
    ImageList* large = lists.find(target.object.id, LargeList);
    ImageList* small = lists.find(target.object.id, SmallList);
    // Both lists are tested before either is changed, so the two never end up holding different
    // mask colours.
    if (!large || !small) {
        interpreter::ReportError(context, runtime::Message::IconsBeforeMask, platform::IconWarning);
        return;
    }
    const quint32 colour = interpreter::ParseColourText(value);
    large->setMaskColour(colour);
    small->setMaskColour(colour);
    // The model's icon copies are rebuilt so the new mask colour shows.
    if (ListView* view = viewOf(target)) showIcons(target.registry, target.object.id, *view);
}

QString readSelectedTexts(PropertyTarget& target, HandlerContext&, const QString&)
{
    ListView* view = viewOf(target);
    QStringList texts;
    // Rows are tested in model order through their column-0 index, and the texts are joined by ","
    // without escaping.
    for (int row = 0; view && row < view->count(); ++row)
        if (view->selection().isSelected(view->model().index(row, 0))) texts << view->model().item(row, 0)->text();
    return texts.join(u',');
}

// The column texts of a row after its own text, escaped.
QStringList columnTexts(ListView& view, int row)
{
    QStringList texts;
    // Column 0 is the item's own text, so a model with 3 columns gives 2 texts per row, a missing
    // cell giving an empty one.
    for (int column = 1; column < view.model().columnCount(); ++column) {
        const QStandardItem* item = view.model().item(row, column);
        texts << language::EscapeField(item ? item->text() : QString());
    }
    return texts;
}

QString readWhole(PropertyTarget& target, HandlerContext&, const QString&)
{
    ListView* view = viewOf(target);
    const int row = view ? view->selectedRow() : -1;
    if (row < 0) return QString();
    // The item's own text is joined unescaped here, while its column texts are escaped; with no
    // selection the result is empty.
    return (QStringList{view->model().item(row, 0)->text()} + columnTexts(*view, row)).join(u',');
}

QString readList(PropertyTarget& target, HandlerContext&, const QString&)
{
    ListView* view = viewOf(target);
    QStringList rows;
    for (int row = 0; view && row < view->count(); ++row)
        rows << (QStringList{language::EscapeField(view->model().item(row, 0)->text())} + columnTexts(*view, row))
                    .join(u',');
    return rows.join(QStringLiteral("\r\n"));
}

void replaceItems(PropertyTarget& target, const QString& value, bool alwaysRows)
{
    // Every row is replaced and gets icon 0, so replaced rows show no picture.
    if (ListView* view = viewOf(target)) fill(*view, rowsOf(value, alwaysRows), 0, true);
}
void writeList(PropertyTarget& target, HandlerContext&, const QString& value)
{
    // Without a line break each element becomes one item: "a,b" gives items a and b.
    replaceItems(target, value, false);
}
void writeDetails(PropertyTarget& target, HandlerContext&, const QString& value)
{
    // A value with no line break is still one row: "a,b" gives item a with column text b.
    replaceItems(target, value, true);
}

QString readColumns(PropertyTarget& target, HandlerContext&, const QString&)
{
    ListView* view = viewOf(target);
    QStringList texts;
    // Header texts come from the model and are joined by "," without escaping.
    for (int column = 0; view && column < view->columnCount(); ++column)
        texts << view->model().headerData(column, Qt::Horizontal).toString();
    return texts.join(u',');
}
void writeColumns(PropertyTarget& target, HandlerContext& context, const QString& value)
{
    const ObjectId id = target.object.id;
    // The object is found again by its id after the elements are read, instead of using the
    // target's widget.
    const QStringList texts = ListElements(context, target, value);
    ProgramObject* object = target.registry.object(id);
    if (ListView* view = object ? viewOf(object->widget.data()) : nullptr) view->setColumns(texts);
}

QString readColumnWidths(PropertyTarget& target, HandlerContext&, const QString&)
{
    ListView* view = viewOf(target);
    QStringList widths;
    // Widths are read from the detail view, whichever look is shown.
    for (int column = 0; view && column < view->columnCount(); ++column)
        widths << QString::number(view->detailView().columnWidth(column));
    return widths.join(u',');
}
void writeColumnWidths(PropertyTarget& target, HandlerContext& context, const QString& value)
{
    const ObjectId id = target.object.id;
    const QStringList widths = ListElements(context, target, value);
    ProgramObject* object = target.registry.object(id);
    ListView* view = object ? viewOf(object->widget.data()) : nullptr;
    // Widths are applied by position; those beyond the model's columns are ignored. Example:
    // "100,x,50" sets column 0 to 100, leaves column 1 as it was and sets column 2 to 50.
    for (int column = 0; view && column < widths.size() && column < view->model().columnCount(); ++column) {
        int width = 0;
        if (language::IsNumericText(widths[column]) && pixels(widths[column], width) && width >= 0)
            view->detailView().setColumnWidth(column, width);
    }
}

void writeSortColumn(PropertyTarget& target, HandlerContext&, const QString& value)
{
    qint32 n = 0;
    // The number goes to sortBy as written, with no subtraction of one, and the sort runs inside a
    // quiet write.
    if (ListView* view = viewOf(target);
        view && language::IsNumericText(value) && language::ToInt32(language::TextToNumber(value), n))
        view->writeQuietly([&] { view->sortBy(n); });
}

// Each row is a property name with its reader and writer; a null entry leaves that direction
// without a handler, so 詳細一覧 and 並び替え対象 can only be written.
constexpr ObjectPropertyRow View[] = {
    {u"見た目", &readLook, &writeLook},
    {u"整列", &readArrangement, nullptr},
    {u"行全体選択", &readFlag<FullRow>, &writeFlag<FullRow>},
    {u"補助線", &readFlag<GridLines>, &writeFlag<GridLines>},
    {u"自動選択", &readFlag<AutoSelect>, &writeFlag<AutoSelect>},
    {u"強調表示", &readFlag<HotTracking>, &writeFlag<HotTracking>},
    {u"フラットスクロールバー", &readFlag<FlatScrollBars>, &writeFlag<FlatScrollBars>},
    {u"カラム表示", &readHeadersShown, &writeHeadersShown},
    {u"カラム調整", &readFlag<MovableColumns>, &writeFlag<MovableColumns>},
    {u"チェックボックス", &readCheckBoxes, &writeCheckBoxes},
    {u"ラベル編集", &readEditing, &writeEditing},
    {u"ラベル編集後", &readEditedText, nullptr},
    {u"ラベル編集中止", &readEditRefused, &writeEditRefused},
    {u"個数", &readCount, nullptr},
    {u"内容", &readContent, &writeContent},
    {u"番号", &readNumber, &writeNumber},
    {u"チェック", &readCheck, &writeCheck},
    {u"複数選択", &readMultiple, &writeMultiple},
    {u"透明色", &readMask, &writeMask},
    {u"選択一覧", &readSelectedTexts, nullptr},
    {u"全内容", &readWhole, nullptr},
    {u"一覧", &readList, &writeList},
    {u"詳細一覧", nullptr, &writeDetails},
    {u"カラム一覧", &readColumns, &writeColumns},
    {u"カラム幅一覧", &readColumnWidths, &writeColumnWidths},
    {u"並び替え対象", nullptr, &writeSortColumn},
};

// One item: its row is the position less one.
QStandardItem& itemOf(ItemPropertyTarget& target)
{
    // Precondition: the position must be 1 to the item count, since the item found is dereferenced
    // unchecked; position 2 is row 1.
    return *viewOf(target).model().item(target.position - 1, 0);
}

QString readItemText(ItemPropertyTarget& target, HandlerContext&, const QString&)
{
    return itemOf(target).text();
}
void writeItemText(ItemPropertyTarget& target, HandlerContext&, const QString& value)
{
    itemOf(target).setText(value);
}

QString readItemCheck(ItemPropertyTarget& target, HandlerContext&, const QString&)
{
    return flagText(itemOf(target).data(Qt::CheckStateRole).toInt() == Qt::Checked);
}
void writeItemCheck(ItemPropertyTarget& target, HandlerContext&, const QString& value)
{
    // Unlike the text, the check is written inside a quiet write.
    viewOf(target).writeQuietly(
        [&] { itemOf(target).setData(isOn(value) ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole); });
}

QString readItemNumber(ItemPropertyTarget& target, HandlerContext&, const QString&)
{
    return QString::number(target.position);
}

template <int Role>
QString readItemIcon(ItemPropertyTarget& target, HandlerContext&, const QString&)
{
    // An item with no icon set reads as 0, because an invalid variant converts to 0.
    return QString::number(itemOf(target).data(Role).toInt());
}
// The picture goes into the large or the small list once per picture text.
template <int Role>
void writeItemIcon(ItemPropertyTarget& target, HandlerContext& context, const QString& value)
{
    // The id and position are copied first, and the view is looked up again by id after the
    // picture is added.
    const ObjectId id = target.object.id;
    const int position = target.position;
    makeIconLists(target.registry, target.object);
    ImageList* list = target.registry.imageLists().find(id, Role == LargeIconRole ? LargeList : SmallList);
    const int image = list ? AddImage(context, target.registry, *list, value) : 0;
    ProgramObject* object = target.registry.object(id);
    ListView* view = object ? viewOf(object->widget.data()) : nullptr;
    // A picture that could not be added (0) or a position beyond the last row leaves the item's
    // icon as it was.
    if (!view || image == 0 || position > view->count()) return;
    view->model().item(position - 1, 0)->setData(image, Role);
    showIcons(target.registry, id, *view);
}

template <int Role>
QString readItemMark(ItemPropertyTarget& target, HandlerContext&, const QString&)
{
    // Reads as "True" or "False"; the writer below takes those words back.
    return trueFalse(itemOf(target).data(Role).toBool());
}
template <int Role>
void writeItemMark(ItemPropertyTarget& target, HandlerContext&, const QString& value)
{
    // Example: "true" matches "True" with case ignored, so a mark read back can be written back
    // unchanged.
    itemOf(target).setData(isOn(value) || value.compare(u"True", Qt::CaseInsensitive) == 0, Role);
}

QString readItemColour(ItemPropertyTarget& target, HandlerContext&, const QString&)
{
    const QVariant colour = itemOf(target).data(ColourRole);
    // An item whose colour was never set reads as 0.
    return QString::number(colour.isValid() ? colour.toUInt() : 0);
}
void writeItemColour(ItemPropertyTarget& target, HandlerContext&, const QString& value)
{
    itemOf(target).setData(interpreter::ParseColourText(value), ColourRole);
}

QString readItemTip(ItemPropertyTarget& target, HandlerContext&, const QString&)
{
    return itemOf(target).toolTip();
}
void writeItemTip(ItemPropertyTarget& target, HandlerContext&, const QString& value)
{
    itemOf(target).setToolTip(value);
}

QString readItemInformation(ItemPropertyTarget& target, HandlerContext&, const QString&)
{
    return itemOf(target).data(InformationRole).toString();
}
void writeItemInformation(ItemPropertyTarget& target, HandlerContext&, const QString& value)
{
    itemOf(target).setData(value, InformationRole);
}

QString readItemColumns(ItemPropertyTarget& target, HandlerContext&, const QString&)
{
    // Only the columns after the item's own text are returned, each escaped.
    return columnTexts(viewOf(target), target.position - 1).join(u',');
}
// The item's text from the first element, its column texts from the others.
void writeItemColumns(ItemPropertyTarget& target, HandlerContext&, const QString& value)
{
    ListView& view = viewOf(target);
    // Example: "名前,10,赤" in a 3-column model sets the text to 名前, column 1 to 10 and column 2 to
    // 赤; elements beyond the model's columns are dropped and missing cells are created.
    const QStringList texts = rowTexts(value);
    const int row = target.position - 1;
    view.model().item(row, 0)->setText(texts.value(0));
    for (int column = 1; column < view.model().columnCount() && column < texts.size(); ++column) {
        if (QStandardItem* item = view.model().item(row, column))
            item->setText(texts[column]);
        else
            view.model().setItem(row, column, new QStandardItem(texts[column]));
    }
}

constexpr ItemPropertyRow Item[] = {
    {u"内容", &readItemText, &writeItemText},
    {u"チェック", &readItemCheck, &writeItemCheck},
    {u"番号", &readItemNumber, nullptr},
    {u"大きいアイコン", &readItemIcon<LargeIconRole>, &writeItemIcon<LargeIconRole>},
    {u"小さいアイコン", &readItemIcon<SmallIconRole>, &writeItemIcon<SmallIconRole>},
    {u"太字", &readItemMark<BoldRole>, &writeItemMark<BoldRole>},
    {u"色", &readItemColour, &writeItemColour},
    {u"隠し表示", &readItemMark<DimmedRole>, &writeItemMark<DimmedRole>},
    {u"ヒント", &readItemTip, &writeItemTip},
    {u"情報", &readItemInformation, &writeItemInformation},
    {u"全内容", &readItemColumns, &writeItemColumns},
};

// One column header: its position from 1 is its column.
int columnOf(ItemPropertyTarget& target)
{
    // Header position 1 is model column 0.
    return target.position - 1;
}

QString readHeaderOrder(ItemPropertyTarget& target, HandlerContext&, const QString&)
{
    // The visual place plus one: a column dragged to the front reads as 1, and 表示項目 reads the same
    // value.
    return QString::number(viewOf(target).detailView().header()->visualIndex(columnOf(target)) + 1);
}
void writeHeaderOrder(ItemPropertyTarget& target, HandlerContext&, const QString& value)
{
    QHeaderView& header = *viewOf(target).detailView().header();
    qint32 n = 0;
    if (!language::IsNumericText(value) || !language::ToInt32(language::TextToNumber(value), n)) return;
    // The section moves from where it is shown now to place n−1; a number outside 1 to the
    // header's count, or one that is not numeric, changes nothing.
    if (n >= 1 && n <= header.count()) header.moveSection(header.visualIndex(columnOf(target)), n - 1);
}

QString readHeaderText(ItemPropertyTarget& target, HandlerContext&, const QString&)
{
    return viewOf(target).model().headerData(columnOf(target), Qt::Horizontal).toString();
}
void writeHeaderText(ItemPropertyTarget& target, HandlerContext&, const QString& value)
{
    viewOf(target).model().setHeaderData(columnOf(target), Qt::Horizontal, value);
}

QString readHeaderWidth(ItemPropertyTarget& target, HandlerContext&, const QString&)
{
    return QString::number(viewOf(target).detailView().columnWidth(columnOf(target)));
}
void writeHeaderWidth(ItemPropertyTarget& target, HandlerContext&, const QString& value)
{
    int width = 0;
    // The same rule as カラム幅一覧: numeric, accepted by pixels and not negative.
    if (language::IsNumericText(value) && pixels(value, width) && width >= 0)
        viewOf(target).detailView().setColumnWidth(columnOf(target), width);
}

// The words and the alignments are paired by index.
constexpr std::array<QStringView, 3> AlignmentWords = {u"左", u"右", u"中央"};
constexpr Qt::Alignment Alignments[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};

QString readHeaderAlignment(ItemPropertyTarget& target, HandlerContext&, const QString&)
{
    const int alignment =
        viewOf(target).model().headerData(columnOf(target), Qt::Horizontal, Qt::TextAlignmentRole).toInt();
    for (size_t i = 0; i < AlignmentWords.size(); ++i)
        if (alignment & int(Alignments[i])) return AlignmentWords[i].toString();
    return AlignmentWords[0].toString();
}
void writeHeaderAlignment(ItemPropertyTarget& target, HandlerContext&, const QString& value)
{
    const int n = WordNumber(AlignmentWords, value);
    if (n < 0 || n >= int(AlignmentWords.size())) return;
    viewOf(target).model().setHeaderData(
        columnOf(target), Qt::Horizontal, int(Alignments[n] | Qt::AlignVCenter), Qt::TextAlignmentRole);
}

// 順番 and 表示項目 read the same order, but only 順番 can be written.
constexpr ItemPropertyRow Header[] = {
    {u"順番", &readHeaderOrder, &writeHeaderOrder},
    {u"表示項目", &readHeaderOrder, nullptr},
    {u"内容", &readHeaderText, &writeHeaderText},
    {u"幅", &readHeaderWidth, &writeHeaderWidth},
    {u"表示位置", &readHeaderAlignment, &writeHeaderAlignment},
};

int itemCount(QWidget& widget)
{
    ListView* view = viewOf(&widget);
    return view ? view->count() : 0;
}
int itemOfKey(QWidget& widget, const QString& key)
{
    ListView* view = viewOf(&widget);
    // The row index plus one, so a key lookup giving −1 becomes 0 and found rows count from 1.
    return view ? view->rowOfKey(key) + 1 : 0;
}
int selectedItemPosition(QWidget& widget)
{
    ListView* view = viewOf(&widget);
    return view ? view->selectedRow() + 1 : 0;
}
std::span<const ItemPropertyRow> itemRows()
{
    return Item;
}

int headerCount(QWidget& widget)
{
    ListView* view = viewOf(&widget);
    return view ? view->columnCount() : 0;
}
int headerOfKey(QWidget& widget, const QString& key)
{
    ListView* view = viewOf(&widget);
    // As with items, a column index of −1 becomes 0.
    return view ? view->columnOfKey(key) + 1 : 0;
}
std::span<const ItemPropertyRow> headerRows()
{
    return Header;
}

const ItemPropertyKind HeaderProperties = {false, &headerCount, &headerOfKey, &headerRows};

// 見出しの幅, カラムの内容: a property of the column header.
const ItemPropertyKind* headerPart(QString& property)
{
    // The prefix is removed and the rest trimmed in place, so "見出しの 幅" leaves "幅" for the Header
    // table.
    for (QStringView word : {QStringView(u"見出しの"), QStringView(u"カラムの")})
        if (property.startsWith(word)) {
            property = property.mid(word.size()).trimmed();
            return &HeaderProperties;
        }
    return nullptr;
}

// 追加: a column by its role, a picture into one of the lists, or a row
// with its icon.
bool addEntry(HandlerContext& context, ItemTarget& target, const QString& value, const QString& picture,
              const QString& role)
{
    const ObjectId id = target.object.id;
    // A column is appended with the value as its header text, and true is returned whether or not
    // a view is there.
    if (role == u"カラム" || role == u"見出し") {
        if (ListView* view = viewOf(target.object.widget.data())) view->appendColumn(value);
        return true;
    }
    if (role == u"大きい絵" || role == u"小さい絵") {
        const bool large = role == u"大きい絵";
        // Here the picture goes only into the list named, and only when that list exists already;
        // it is not created, and nothing is added to the other one.
        ImageList* list = target.registry.imageLists().find(id, large ? LargeList : SmallList);
        QImage image;
        if (list && ReadPicture(context, target.registry, sizedPicture(value, large), image)) {
            list->append(image, QString());
            if (ProgramObject* object = target.registry.object(id))
                if (ListView* view = viewOf(object->widget.data())) showIcons(target.registry, id, *view);
        }
        return true;
    }
    // Any other role adds one row from the value, e.g. "A,B" as item A with column text B, with
    // the icon addIcon returns (0 when there is none).
    const int icon = addIcon(context, target.registry, id, picture);
    ProgramObject* object = target.registry.object(id);
    if (ListView* view = object ? viewOf(object->widget.data()) : nullptr) fill(*view, {rowTexts(value)}, icon, false);
    return true;
}

// 追加 of a list: its lines (or elements) as rows, with one icon for all.
void addEntries(HandlerContext& context, ItemTarget& target, const QString& list, const QString& picture)
{
    const ObjectId id = target.object.id;
    // One icon serves all rows; a list on one line gives one item per element.
    const int icon = addIcon(context, target.registry, id, picture);
    ProgramObject* object = target.registry.object(id);
    if (ListView* view = object ? viewOf(object->widget.data()) : nullptr)
        fill(*view, rowsOf(list, false), icon, false);
}

void removeItem(HandlerContext&, ItemTarget& target, int position)
{
    ListView* view = viewOf(target.object.widget.data());
    // A position outside 1 to the item count removes nothing.
    if (view && position >= 1 && position <= view->count())
        view->writeQuietly([&] { view->model().removeRow(position - 1); });
}

}  // namespace

// Handlers for adding one entry, adding a list of entries and removing an item by position.
const ItemKindRow ListViewItems = {&addEntry, &addEntries, &removeItem};
const ItemPropertyKind ListViewItemProperties = {
    false, &itemCount, &itemOfKey, &itemRows, &selectedItemPosition, &headerPart};

std::span<const ObjectPropertyRow> ListViewRows()
{
    return View;
}

void ClearListView(QWidget& widget)
{
    // Only rows are removed; the image lists kept in the registry are not touched here.
    if (ListView* view = viewOf(&widget)) view->writeQuietly([&] { view->model().removeAllRows(); });
}

}  // namespace qoz::objects
