#pragma once

#include "objects/kind_descriptor.h"

#include <QHash>
#include <QIcon>
#include <QList>
#include <QStandardItemModel>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QWidget>

#include <functional>
#include <vector>

class QAbstractItemView;
class QItemSelectionModel;
class QListView;
class QStackedLayout;
class QTreeView;

// The views of items: a list view that shows one model as large icons,
// small icons, a list or a table of details, and a tree view of nodes whose
// keys are their paths.
namespace qoz::objects {

// What the item's data holds beyond its text, in both views.
enum ItemRole : int {
    KeyRole = Qt::UserRole + 1,
    LargeIconRole,    // position in the large-icon list (list view), the node's picture (tree view)
    SmallIconRole,    // position in the small-icon list; a node's picture while open
    InformationRole,  // 情報
    DimmedRole,       // 隠し表示
    BoldRole,         // 太字
    ColourRole,       // 色 as the colour value written
    BackgroundRole,   // 背景 as the colour value written (nodes)
    SortedRole,       // 並び替え: the node keeps its children sorted
};

// Label editing as the program sees it: before an edit the program may
// refuse it, after one it reads the new text and may undo it.
class LabelEditing {
public:
    // Told LabelEditBefore or LabelEditAfter; it runs the program's procedure.
    std::function<void(Happening)> notify;
    QString editedText;    // ラベル編集後
    bool refused = false;  // ラベル編集中止
    bool allowed = false;  // ラベル編集: the user may start an edit

    // Whether the edit may start.
    bool begin();
    // Whether the text entered is kept.
    bool finish(const QString& text);
};

// Asks the program when an edit of an item's text ends.
class LabelEditDelegate : public QStyledItemDelegate {
public:
    LabelEditDelegate(LabelEditing& editing, QObject* parent);
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    LabelEditing& editing_;
};

// The list view's items: row = item, column 0 its text and the item's own
// data, the further columns its column texts. What is drawn follows the
// view's look (large or small icons) and the item's bold, colour and dimmed
// marks, read from column 0 for every column.
class ListViewModel : public QStandardItemModel {
public:
    explicit ListViewModel(QObject* parent);

    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    bool largeIcons = true;
    bool checkBoxes = false;
    QList<QIcon> large;  // the icons of the image lists, by position from 1
    QList<QIcon> small;

    // Appends rows (text, column texts) with one signal of their insertion.
    void appendRows(const std::vector<QStringList>& rows, int icon);
    // Every row gone, with one signal.
    void removeAllRows();
    // A row's texts as columns allow: the first is the item's key too.
    QList<QStandardItem*> rowItems(const QStringList& texts, int icon) const;
    void fillRow(int row, const QStringList& texts, int icon);
};

class ListView : public QWidget {
public:
    explicit ListView(QWidget* parent);

    ListViewModel& model() { return *model_; }
    // 0 large icons, 1 small icons, 2 list, 3 details.
    int look() const { return look_; }
    void setLook(int look);
    QListView& iconView() { return *icons_; }
    QTreeView& detailView() { return *details_; }
    QAbstractItemView& currentView();
    QItemSelectionModel& selection();
    LabelEditing& labelEditing() { return editing_; }

    int count() const { return model_->rowCount(); }
    // The selected (current) item's row, -1 for none.
    int selectedRow() const;
    void selectRow(int row);
    // The row of the first item with the key, -1 for none.
    int rowOfKey(const QString& key) const;

    // Column headers: their texts and keys. The model has one column at
    // least, for the items' own texts.
    int columnCount() const { return int(headerKeys_.size()); }
    void setColumns(const QStringList& texts);
    void appendColumn(const QString& text);
    QString headerKey(int column) const { return headerKeys_.value(column); }
    int columnOfKey(const QString& key) const;

    void setCheckBoxes(bool on);
    void setAllowEditing(bool on);
    // Sorts by the column: the same column again turns the order round.
    void sortBy(int column);
    // Sorts again after a change, when a sort was asked for.
    void keepSorted();
    bool programWriting() const { return programWriting_; }
    // Changes made by the program, not the user: they raise no events.
    void writeQuietly(const std::function<void()>& change);
    // Shows the icons anew (a list changed its mask colour).
    void refreshIcons();

private:
    ListViewModel* model_;
    QStackedLayout* stack_;
    QListView* icons_;
    QTreeView* details_;
    LabelEditing editing_;
    QStringList headerKeys_;
    int look_ = 0;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    bool programWriting_ = false;
};

// A tree of nodes. The nodes are counted in the order they were added
// (their collection), their keys are the paths of their texts from the top
// joined by the separator.
class ProgramTreeView : public QTreeWidget {
public:
    explicit ProgramTreeView(QWidget* parent);

    QString separator() const { return separator_; }
    void setSeparator(const QString& separator) { separator_ = separator; }
    LabelEditing& labelEditing() { return editing_; }

    int count() const { return int(nodes_.size()); }
    // By position from 1 in the collection; nullptr beyond it.
    QTreeWidgetItem* node(int position) const;
    int positionOf(const QTreeWidgetItem* node) const;
    QTreeWidgetItem* nodeOfKey(const QString& key) const { return keys_.value(key); }
    QString keyOf(const QTreeWidgetItem* node) const;
    // The path of the texts from the top to the node.
    QString pathOf(const QTreeWidgetItem* node) const;

    // A node as the last child of `parent` (the top level for nullptr), its
    // key its path; `image` and `openImage` are positions in its image list.
    QTreeWidgetItem* addNode(QTreeWidgetItem* parent, const QString& text, int image, int openImage);
    // The node and everything under it.
    void removeNode(QTreeWidgetItem* node);
    void removeAll();

    // The icons of the tree's image list, by position from 1.
    QList<QIcon> icons;
    void showIcon(QTreeWidgetItem* node);
    void setCheckBoxes(bool on);
    bool checkBoxes() const { return checkBoxes_; }
    void setAllowEditing(bool on);
    bool programWriting() const { return programWriting_; }
    void writeQuietly(const std::function<void()>& change);

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    void forget(QTreeWidgetItem* node);

    std::vector<QTreeWidgetItem*> nodes_;
    QHash<QString, QTreeWidgetItem*> keys_;
    QString separator_ = QStringLiteral("\\");
    LabelEditing editing_;
    bool checkBoxes_ = false;
    bool programWriting_ = false;
};

}  // namespace qoz::objects
