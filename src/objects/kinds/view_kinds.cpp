#include "objects/kinds/kind_families.h"
#include "objects/property_support.h"
#include "objects/view_items.h"
#include "objects/view_widgets.h"

#include <QHeaderView>
#include <QListView>
#include <QPointer>
#include <QTreeView>

// The views of items: リストビュー and ツリービュー. Their clicks are releases
// of the mouse on them (a tree view's node click is one more); a column
// header's click, a check box ticked by the user, a node opened or closed and
// the two moments of a label edit are told as they happen. Changes the
// program makes raise nothing.
namespace qoz::objects {

namespace {

QWidget* makeListView(const KindDescriptor&, QWidget* parent)
{
    return new ListView(parent);
}

QWidget* makeTreeView(const KindDescriptor&, QWidget* parent)
{
    return new ProgramTreeView(parent);
}

// The program's procedures run inside the edit: the listener may be gone by
// the time the edit ends.
std::function<void(Happening)> tell(QObject& receiver, HappeningSink& sink)
{
    return [alive = QPointer<QObject>(&receiver), &sink](Happening happening) {
        if (alive) sink.happened(happening);
    };
}

// A check box the user ticked or cleared; the program's own writes are quiet.
template <class View>
void connectChecks(View& view, QAbstractItemModel& model, QObject& receiver, HappeningSink& sink)
{
    QObject::connect(&model,
                     &QAbstractItemModel::dataChanged,
                     &receiver,
                     [&view, &sink](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
                         if (!view.programWriting() && roles.contains(Qt::CheckStateRole))
                             sink.happened(Happening::Check);
                     });
}

void connectListView(QWidget& widget, QObject& receiver, HappeningSink& sink)
{
    auto& view = static_cast<ListView&>(widget);
    view.labelEditing().notify = tell(receiver, sink);
    QHeaderView* header = view.detailView().header();
    QObject::connect(header, &QHeaderView::sectionClicked, &receiver, [&view, &sink](int column) {
        sink.happenedWith(Happening::HeaderClick, view.model().headerData(column, Qt::Horizontal).toString());
    });
    connectChecks(view, view.model(), receiver, sink);
    // 自動選択: the item under the pointer becomes the selected one.
    for (QAbstractItemView* part :
         {static_cast<QAbstractItemView*>(&view.iconView()), static_cast<QAbstractItemView*>(&view.detailView())}) {
        part->setMouseTracking(true);
        QObject::connect(part, &QAbstractItemView::entered, &receiver, [&view](const QModelIndex& index) {
            if (view.property("qozAutoSelect").toBool()) view.selectRow(index.row());
        });
    }
}

void connectTreeView(QWidget& widget, QObject& receiver, HappeningSink& sink)
{
    auto& tree = static_cast<ProgramTreeView&>(widget);
    tree.labelEditing().notify = tell(receiver, sink);
    QObject::connect(&tree, &QTreeWidget::itemClicked, &receiver, [&sink] { sink.happened(Happening::Click); });
    QObject::connect(&tree, &QTreeWidget::itemExpanded, &receiver, [&sink] { sink.happened(Happening::Expand); });
    QObject::connect(&tree, &QTreeWidget::itemCollapsed, &receiver, [&sink] { sink.happened(Happening::Collapse); });
    connectChecks(tree, *tree.model(), receiver, sink);
}

// Both faces of a list view take the mouse and the keys for it.
void listenToListView(QWidget& widget, QObject& listener)
{
    auto& view = static_cast<ListView&>(widget);
    for (QAbstractItemView* part :
         {static_cast<QAbstractItemView*>(&view.iconView()), static_cast<QAbstractItemView*>(&view.detailView())}) {
        part->installEventFilter(&listener);
        part->viewport()->installEventFilter(&listener);
    }
}

void clearListView(QWidget& widget)
{
    ClearListView(widget);
}

void clearTreeView(QWidget& widget)
{
    ClearTreeView(widget);
}

constexpr PropertyRowGroup ListViewProperties[] = {
    &CommonRows, &GeometryRows, &ArrangementRows, &AppearanceRows, &PlacementRows, &ListViewRows};
constexpr PropertyRowGroup TreeViewProperties[] = {
    &CommonRows, &GeometryRows, &ArrangementRows, &AppearanceRows, &PlacementRows, &TreeViewRows};

constexpr EventTraits ViewTraits = {.mouse = true,
                                    .clickOnRelease = true,
                                    .checks = true,
                                    .labelEdits = true,
                                    .doubleClick = true,
                                    .keys = true,
                                    .typing = true,
                                    .focus = true,
                                    .acceptsDrops = true};

constexpr EventTraits listTraits()
{
    EventTraits traits = ViewTraits;
    traits.headerClicks = true;
    return traits;
}

constexpr EventTraits treeTraits()
{
    EventTraits traits = ViewTraits;
    traits.clickSignal = true;  // the node click, after the release's
    traits.expands = true;
    return traits;
}

constexpr KindDescriptor Kinds[] = {
    {.kind = ObjectKind::ListView,
     .word = u"リストビュー",
     .size = {200, 150},
     .make = &makeListView,
     .properties = ListViewProperties,
     .traits = listTraits(),
     .connectSignals = &connectListView,
     .items = &ListViewItems,
     .itemProperties = &ListViewItemProperties,
     .listenToParts = &listenToListView,
     .clearItems = &clearListView},
    {.kind = ObjectKind::TreeView,
     .word = u"ツリービュー",
     .size = {150, 200},
     .make = &makeTreeView,
     .properties = TreeViewProperties,
     .traits = treeTraits(),
     .connectSignals = &connectTreeView,
     .items = &TreeViewItems,
     .itemProperties = &TreeViewItemProperties,
     .clearItems = &clearTreeView},
};

}  // namespace

std::span<const KindDescriptor> ViewDescriptors()
{
    return Kinds;
}

}  // namespace qoz::objects
