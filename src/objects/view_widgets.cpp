/*
 * Provides a list view that shows one ListViewModel through a QListView (icon, small-icon and list
 * looks) or a QTreeView (details look), switched by setLook, and a QTreeWidget-based tree that
 * also keeps its nodes in add order and by path key. The two list faces share one model and one
 * selection model, so rows, selection and current item carry over when the look changes. Label
 * edits in both widgets go through LabelEditing: the views' edit overrides call begin before
 * opening an editor, and LabelEditDelegate calls finish before the text is written. writeQuietly
 * sets a flag, readable through programWriting(), for as long as a change runs.
 */
#include "objects/view_widgets.h"

#include "objects/system_colours.h"

#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QPalette>
#include <QStackedLayout>
#include <QTreeView>

#include <algorithm>

namespace qoz::objects {

// When editing is not allowed this returns false without notifying the program. Otherwise refused
// is cleared first, so a refusal from an earlier edit cannot carry over, and the notify handler
// may set it to refuse this one.
bool LabelEditing::begin()
{
    if (!allowed) return false;
    refused = false;
    if (notify) notify(Happening::LabelEditBefore);
    return !refused;
}

bool LabelEditing::finish(const QString& text)
{
    // editedText is stored before notify runs so the handler can read the new text, and refused is
    // reset so only this handler's answer counts.
    refused = false;
    editedText = text;
    if (notify) notify(Happening::LabelEditAfter);
    return !refused;
}

LabelEditDelegate::LabelEditDelegate(LabelEditing& editing, QObject* parent)
    : QStyledItemDelegate(parent), editing_(editing)
{}

void LabelEditDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    // An editor that is not a QLineEdit writes its value without asking the program. On a refusal,
    // returning before the base call leaves the model's text unchanged.
    if (line && !editing_.finish(line->text())) return;  // refused: the old text stays
    QStyledItemDelegate::setModelData(editor, model, index);
}

namespace {

// The two faces of a list view. Only an item's own text (column 0) is
// edited, and only once the program let the edit start.
template <class View>
class ListPart : public View {
public:
    ListPart(LabelEditing& editing, QWidget* parent) : View(parent), editing_(editing) {}

protected:
    bool edit(const QModelIndex& index, QAbstractItemView::EditTrigger trigger, QEvent* event) override
    {
        // These two triggers are not a user starting an edit, so they go to the base without
        // asking the program.
        if (trigger == QAbstractItemView::NoEditTriggers || trigger == QAbstractItemView::CurrentChanged)
            return View::edit(index, trigger, event);
        // Only the item's own text in column 0 is editable, and no second begin is sent while an
        // editor is already open.
        if (index.column() != 0 || View::state() == QAbstractItemView::EditingState) return false;
        // The trigger is checked before begin so the program is told only of edits the view would
        // actually open.
        if (!(View::editTriggers() & trigger) || !editing_.begin()) return false;
        return View::edit(index, trigger, event);
    }

private:
    LabelEditing& editing_;
};

}  // namespace

ListViewModel::ListViewModel(QObject* parent) : QStandardItemModel(parent) {}

QVariant ListViewModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return QVariant();
    switch (role) {
    case Qt::DecorationRole: {
        if (index.column() != 0) return QVariant();
        // Each item stores an icon position from 1 for each list, and the look picks which role
        // and list apply. For example, position 3 with five large icons gives large[2]; a missing
        // role reads as 0 and gives no icon.
        const int position = QStandardItemModel::data(index, largeIcons ? LargeIconRole : SmallIconRole).toInt();
        const QList<QIcon>& icons = largeIcons ? large : small;
        return position >= 1 && position <= icons.size() ? QVariant(icons[position - 1]) : QVariant();
    }
    case Qt::CheckStateRole: {
        if (!checkBoxes || index.column() != 0) return QVariant();
        const QVariant state = QStandardItemModel::data(index, role);
        // With check boxes on, an item whose state was never set reports Unchecked so its box is
        // still drawn.
        return state.isValid() ? state : QVariant(int(Qt::Unchecked));
    }
    case Qt::FontRole: {
        // Bold, dimmed and colour are read from column 0, so the whole row is drawn the same way.
        if (!QStandardItemModel::data(index.siblingAtColumn(0), BoldRole).toBool()) return QVariant();
        QFont font = QApplication::font();
        font.setBold(true);
        return font;
    }
    case Qt::ForegroundRole: {
        const QModelIndex first = index.siblingAtColumn(0);
        // Dimmed wins over any colour that is set.
        if (QStandardItemModel::data(first, DimmedRole).toBool())
            return QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
        const QVariant colour = QStandardItemModel::data(first, ColourRole);
        return colour.isValid() ? QVariant(colourFromValue(colour.toUInt())) : QVariant();
    }
    default:
        return QStandardItemModel::data(index, role);
    }
}

Qt::ItemFlags ListViewModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QStandardItemModel::flags(index);
    // Only column 0 gets a check box.
    if (checkBoxes && index.column() == 0) flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QList<QStandardItem*> ListViewModel::rowItems(const QStringList& texts, int icon) const
{
    QList<QStandardItem*> items;
    const int columns = columnCount();
    for (int column = 0; column < columns; ++column) {
        // Missing texts become empty strings and texts beyond the column count are dropped. With 3
        // columns and texts {"a"}, the row is "a", "", "".
        auto* item = new QStandardItem(texts.value(column));
        if (column == 0) {
            // The item's key is its first text.
            item->setData(texts.value(0), KeyRole);
            // An icon of 0 or less stores nothing, so the row draws no icon.
            if (icon > 0) {
                item->setData(icon, LargeIconRole);
                item->setData(icon, SmallIconRole);
            }
        }
        items << item;
    }
    return items;
}

void ListViewModel::fillRow(int row, const QStringList& texts, int icon)
{
    const QList<QStandardItem*> items = rowItems(texts, icon);
    // setItem replaces whatever items the row already had.
    for (int column = 0; column < items.size(); ++column) setItem(row, column, items[column]);
}

void ListViewModel::appendRows(const std::vector<QStringList>& rows, int icon)
{
    if (rows.empty()) return;
    if (rows.size() == 1) {
        appendRow(rowItems(rows.front(), icon));
        return;
    }
    // Rows are inserted empty, then filled while the model's signals are blocked, so the
    // individual setItem changes send nothing. One dataChanged then covers the new rows: with 2
    // rows present and 3 appended, it spans index(2,0) to index(4, last column).
    const int first = rowCount();
    // One insertion for the views; the items are put in without a word and
    // told as one change.
    insertRows(first, int(rows.size()));
    {
        const QSignalBlocker quiet(this);
        for (size_t i = 0; i < rows.size(); ++i) fillRow(first + int(i), rows[i], icon);
    }
    emit dataChanged(index(first, 0), index(rowCount() - 1, columnCount() - 1));
}

void ListViewModel::removeAllRows()
{
    // Removing is skipped on an empty model.
    if (rowCount() > 0) removeRows(0, rowCount());
}

ListView::ListView(QWidget* parent)
    : QWidget(parent),
      model_(new ListViewModel(this)),
      stack_(new QStackedLayout(this)),
      icons_(new ListPart<QListView>(editing_, this)),
      details_(new ListPart<QTreeView>(editing_, this))
{
    stack_->setContentsMargins(0, 0, 0, 0);
    // The model always keeps one column for the items' own texts.
    model_->setColumnCount(1);
    icons_->setModel(model_);
    details_->setModel(model_);
    // The details view uses the icon view's selection model, so selection(), selectedRow and
    // selectRow work the same in every look.
    details_->setSelectionModel(icons_->selectionModel());
    // Many items stay quick: one size for all, laid out in batches.
    icons_->setUniformItemSizes(true);
    icons_->setLayoutMode(QListView::Batched);
    icons_->setBatchSize(2000);
    icons_->setResizeMode(QListView::Adjust);
    details_->setUniformRowHeights(true);
    details_->setRootIsDecorated(false);
    details_->setItemsExpandable(false);
    details_->setHeaderHidden(false);
    // Each column keeps the width it is given, the last one too.
    details_->header()->setStretchLastSection(false);
    // A click on a column header is the program's to act on (の項目…をクリック);
    // a header that is not clickable tells nobody.
    details_->header()->setSectionsClickable(true);
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(icons_), static_cast<QAbstractItemView*>(details_)}) {
        view->setItemDelegate(new LabelEditDelegate(editing_, view));
        // Editing stays off until setAllowEditing turns it on.
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setFrameShape(QFrame::NoFrame);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
    }
    stack_->addWidget(icons_);
    stack_->addWidget(details_);
    setLook(0);
}

void ListView::setLook(int look)
{
    look_ = look;
    // Only look 0 uses the large-icon list; looks 1 to 3 draw from the small list.
    model_->largeIcons = look == 0;
    switch (look) {
    case 0:
        icons_->setViewMode(QListView::IconMode);
        icons_->setIconSize(QSize(32, 32));
        icons_->setFlow(QListView::LeftToRight);
        icons_->setWrapping(true);
        icons_->setMovement(QListView::Static);
        break;
    case 1:
        icons_->setViewMode(QListView::ListMode);
        icons_->setIconSize(QSize(16, 16));
        icons_->setFlow(QListView::LeftToRight);
        icons_->setWrapping(true);
        break;
    case 2:
        icons_->setViewMode(QListView::ListMode);
        icons_->setIconSize(QSize(16, 16));
        icons_->setFlow(QListView::TopToBottom);
        icons_->setWrapping(true);
        break;
    default:
        details_->setIconSize(QSize(16, 16));
        break;
    }
    // Look 3 shows the details view; looks 0 to 2 show the icon view in the mode set above.
    QWidget* shown = look == 3 ? static_cast<QWidget*>(details_) : static_cast<QWidget*>(icons_);
    // Focus is checked before the switch so that, if the old view had it, the newly shown view
    // takes it over.
    const bool focused = hasFocus() || (stack_->currentWidget() && stack_->currentWidget()->hasFocus());
    stack_->setCurrentWidget(shown);
    // Focus given to the ListView itself is passed on to the view that is shown.
    setFocusProxy(shown);
    if (focused) shown->setFocus();
    // The same model is drawn with the other icons.
    if (model_->rowCount() > 0)
        emit model_->dataChanged(model_->index(0, 0), model_->index(model_->rowCount() - 1, 0), {Qt::DecorationRole});
}

QAbstractItemView& ListView::currentView()
{
    return look_ == 3 ? static_cast<QAbstractItemView&>(*details_) : static_cast<QAbstractItemView&>(*icons_);
}

QItemSelectionModel& ListView::selection()
{
    return *icons_->selectionModel();
}

int ListView::selectedRow() const
{
    const QModelIndex current = icons_->selectionModel()->currentIndex();
    // The current index counts only when its row is also selected; otherwise the result is -1.
    if (!current.isValid() || !icons_->selectionModel()->isRowSelected(current.row())) return -1;
    return current.row();
}

void ListView::selectRow(int row)
{
    if (row < 0 || row >= model_->rowCount()) return;
    // The row becomes current and is the only row selected, across all its columns.
    icons_->selectionModel()->setCurrentIndex(model_->index(row, 0),
                                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int ListView::rowOfKey(const QString& key) const
{
    // A linear scan that returns the first match, so with duplicate keys later rows are never
    // found.
    for (int row = 0; row < model_->rowCount(); ++row)
        if (model_->item(row, 0) && model_->item(row, 0)->data(KeyRole).toString() == key) return row;
    return -1;
}

void ListView::setColumns(const QStringList& texts)
{
    headerKeys_.clear();
    // The model keeps at least one column even for an empty list, while headerKeys_ (and so
    // columnCount) may be empty.
    model_->setColumnCount(std::max<qsizetype>(1, texts.size()));
    for (int column = 0; column < model_->columnCount(); ++column)
        model_->setHeaderData(column, Qt::Horizontal, texts.value(column));
    headerKeys_ = texts;
}

void ListView::appendColumn(const QString& text)
{
    // While there are no header keys, the model's single column is reused for the first header.
    // Example: setColumns({}) leaves 1 model column; appendColumn("Name") labels column 0;
    // appendColumn("Size") grows the model to 2 columns and labels column 1.
    if (!headerKeys_.isEmpty()) model_->setColumnCount(int(headerKeys_.size()) + 1);
    headerKeys_ << text;
    model_->setHeaderData(int(headerKeys_.size()) - 1, Qt::Horizontal, text);
}

int ListView::columnOfKey(const QString& key) const
{
    // Returns -1 for a key that is not present.
    return int(headerKeys_.indexOf(key));
}

void ListView::setCheckBoxes(bool on)
{
    model_->checkBoxes = on;
    if (model_->rowCount() > 0)
        emit model_->dataChanged(model_->index(0, 0), model_->index(model_->rowCount() - 1, 0), {Qt::CheckStateRole});
}

void ListView::setAllowEditing(bool on)
{
    editing_.allowed = on;
    const auto triggers = on ? QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed
                             : QAbstractItemView::NoEditTriggers;
    icons_->setEditTriggers(triggers);
    details_->setEditTriggers(triggers);
}

void ListView::sortBy(int column)
{
    if (column < 0 || column >= model_->columnCount()) return;
    // Asking for the same column again reverses the order. Example: sortBy(1) sorts ascending,
    // sortBy(1) then sorts descending, and sortBy(2) sorts ascending.
    if (column == sortColumn_)
        sortOrder_ = sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    else
        sortOrder_ = Qt::AscendingOrder;
    sortColumn_ = column;
    model_->sort(column, sortOrder_);
}

void ListView::keepSorted()
{
    // A sortColumn_ of -1 means no sort was ever asked for.
    if (sortColumn_ >= 0) model_->sort(sortColumn_, sortOrder_);
}

void ListView::writeQuietly(const std::function<void()>& change)
{
    // The previous value is restored rather than cleared, so a nested call leaves the flag on
    // until the outermost call returns.
    const bool before = programWriting_;
    programWriting_ = true;
    change();
    programWriting_ = before;
}

void ListView::refreshIcons()
{
    if (model_->rowCount() > 0)
        emit model_->dataChanged(model_->index(0, 0), model_->index(model_->rowCount() - 1, 0), {Qt::DecorationRole});
}

ProgramTreeView::ProgramTreeView(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setIndentation(9 + 10);
    setUniformRowHeights(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new LabelEditDelegate(editing_, this));
    // Expanding or collapsing a node switches it between its open and closed pictures.
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* node) { showIcon(node); });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* node) { showIcon(node); });
}

QTreeWidgetItem* ProgramTreeView::node(int position) const
{
    // Positions count from 1 in add order, not tree order.
    return position >= 1 && position <= count() ? nodes_[size_t(position) - 1] : nullptr;
}

int ProgramTreeView::positionOf(const QTreeWidgetItem* node) const
{
    const auto it = std::find(nodes_.begin(), nodes_.end(), node);
    // Returns 0 for a node that is not in the collection.
    return it == nodes_.end() ? 0 : int(it - nodes_.begin()) + 1;
}

QString ProgramTreeView::keyOf(const QTreeWidgetItem* node) const
{
    return node ? node->data(0, KeyRole).toString() : QString();
}

QString ProgramTreeView::pathOf(const QTreeWidgetItem* node) const
{
    QStringList texts;
    // The path is built by walking up the parents. A node "A" under top-level "Root" with the
    // default separator gets "Root\A".
    for (; node; node = node->parent()) texts.prepend(node->text(0));
    return texts.join(separator_);
}

QTreeWidgetItem* ProgramTreeView::addNode(QTreeWidgetItem* parent, const QString& text, int image, int openImage)
{
    auto* node = new QTreeWidgetItem(QStringList{text});
    node->setFlags(node->flags() | Qt::ItemIsEditable | (checkBoxes_ ? Qt::ItemIsUserCheckable : Qt::NoItemFlags));
    writeQuietly([&] {
        if (checkBoxes_) node->setCheckState(0, Qt::Unchecked);
        if (image > 0) node->setData(0, LargeIconRole, image);
        if (openImage > 0) node->setData(0, SmallIconRole, openImage);
        // The node is attached before pathOf runs, because its path depends on its parent.
        if (parent)
            parent->addChild(node);
        else
            addTopLevelItem(node);
        const QString key = pathOf(node);
        node->setData(0, KeyRole, key);
        // When two nodes share a path, keys_ keeps the first one, so nodeOfKey returns it. The
        // later node still gets the key and joins the collection.
        if (!keys_.contains(key)) keys_.insert(key, node);
        showIcon(node);
        // Sorting reorders only the tree; the collection keeps add order.
        if (parent && parent->data(0, SortedRole).toBool()) parent->sortChildren(0, Qt::AscendingOrder);
    });
    nodes_.push_back(node);
    return node;
}

void ProgramTreeView::forget(QTreeWidgetItem* node)
{
    // Children are forgotten first. A key is erased only when it maps to this node, so removing a
    // duplicate leaves the first node findable.
    for (int i = 0; i < node->childCount(); ++i) forget(node->child(i));
    const auto it = keys_.find(keyOf(node));
    if (it != keys_.end() && it.value() == node) keys_.erase(it);
    nodes_.erase(std::remove(nodes_.begin(), nodes_.end(), node), nodes_.end());
}

void ProgramTreeView::removeNode(QTreeWidgetItem* node)
{
    if (!node) return;
    forget(node);
    // Deleting the item also removes its children from the tree.
    delete node;
}

void ProgramTreeView::removeAll()
{
    nodes_.clear();
    keys_.clear();
    clear();
}

void ProgramTreeView::showIcon(QTreeWidgetItem* node)
{
    const int closed = node->data(0, LargeIconRole).toInt();
    const int open = node->data(0, SmallIconRole).toInt();
    // The open picture is used only while the node is expanded and has one. With closed 2 and open
    // 5, a collapsed node shows icons[1] and an expanded one shows icons[4].
    const int position = node->isExpanded() && open > 0 ? open : closed;
    writeQuietly([&] { node->setIcon(0, position >= 1 && position <= icons.size() ? icons[position - 1] : QIcon()); });
}

void ProgramTreeView::setCheckBoxes(bool on)
{
    checkBoxes_ = on;
    writeQuietly([&] {
        for (QTreeWidgetItem* node : nodes_) {
            // Writing back the node's current state stores an explicit value (Unchecked when none
            // was set), so the box shows. Clearing the role hides the box.
            node->setFlags(on ? node->flags() | Qt::ItemIsUserCheckable : node->flags() & ~Qt::ItemIsUserCheckable);
            if (on)
                node->setCheckState(0, node->checkState(0));
            else
                node->setData(0, Qt::CheckStateRole, QVariant());
        }
    });
}

void ProgramTreeView::setAllowEditing(bool on)
{
    editing_.allowed = on;
    setEditTriggers(on ? QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed
                       : QAbstractItemView::NoEditTriggers);
}

void ProgramTreeView::writeQuietly(const std::function<void()>& change)
{
    const bool before = programWriting_;
    programWriting_ = true;
    change();
    programWriting_ = before;
}

bool ProgramTreeView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (trigger == NoEditTriggers || trigger == CurrentChanged) return QTreeWidget::edit(index, trigger, event);
    // This is the same guard as ListPart's, but without the column check, since the tree has a
    // single column.
    if (state() == EditingState || !(editTriggers() & trigger) || !editing_.begin()) return false;
    return QTreeWidget::edit(index, trigger, event);
}

}  // namespace qoz::objects
