/*
 * Maps tree view property names to functions in two tables: Tree for the whole view, whose node
 * rows act on the selected node, and Node for one node, reached by position through
 * TreeViewItemProperties. Pictures live in the registry's image list 0 for the tree's object id.
 * picturesOf makes that list on first use, with the two folder pictures appended first. After each
 * change to the list, showIcons copies every picture into tree.icons and redraws each node's icon,
 * because nodes keep only picture positions in their data roles. Lists of paths, whether written
 * to 一覧 or added through addNodes, go through addPaths. addPaths reuses nodes already keyed by a
 * path prefix and creates the rest.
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
#include "objects/system_colours.h"
#include "objects/view_items.h"
#include "objects/view_widgets.h"
#include "platform/message_box_style.h"

#include <QApplication>
#include <QFont>
#include <QStyle>

// The tree view: nodes counted in the order they were added, keyed by their
// paths (ツリービュー1の「A\B」の展開), with the folder pictures Folder1 and
// Folder2 in its image list and a path rule that makes the folders of a list
// of paths.
namespace qoz::objects {

using interpreter::HandlerContext;

namespace {

// The tree keeps its pictures in image list 0.
constexpr int PictureList = 0;
// The names under which the two folder pictures are stored in the list. addPaths and
// writeFolderPictures find them by these names, not by position.
const QString ClosedFolder = QStringLiteral("Folder1");
const QString OpenFolder = QStringLiteral("Folder2");

// Null for an absent widget or one that is not a ProgramTreeView.
ProgramTreeView* treeOf(QWidget* widget)
{
    return dynamic_cast<ProgramTreeView*>(widget);
}

ProgramTreeView* treeOf(PropertyTarget& target)
{
    return treeOf(target.object.widget.data());
}

// Node rows answer True or False, while the tree rows answer with flagText.
QString trueFalse(bool on)
{
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

bool truth(const QString& value)
{
    // Takes whatever isOn takes, and also True in any case, so the True that node rows read back
    // can be written again.
    return isOn(value) || value.compare(u"True", Qt::CaseInsensitive) == 0;
}

void showIcons(ImageList& list, ProgramTreeView& tree)
{
    // tree.icons is rebuilt from scratch, so its entry i-1 holds list picture i. Every node,
    // counted from 1, then redraws its icon from it.
    tree.icons.clear();
    for (int i = 1; i <= list.count(); ++i) tree.icons << list.icon(i);
    for (int position = 1; position <= tree.count(); ++position) tree.showIcon(tree.node(position));
}

// The tree's list, made with the closed and open folders first.
ImageList& picturesOf(ObjectRegistry& registry, ObjectId id)
{
    // A list that already exists is returned as it is. Only when the list is created are the
    // style's closed and open folder icons appended, at 16 by 16 pixels, under their names.
    if (ImageList* list = registry.imageLists().find(id, PictureList)) return *list;
    ImageList& list = registry.imageLists().create(id, PictureList, QSize(16, 16));
    QStyle* style = QApplication::style();
    list.append(style->standardIcon(QStyle::SP_DirClosedIcon).pixmap(16, 16).toImage(), ClosedFolder);
    list.append(style->standardIcon(QStyle::SP_DirOpenIcon).pixmap(16, 16).toImage(), OpenFolder);
    // The icons are refreshed at once, so nodes can draw the folder pictures.
    if (ProgramObject* object = registry.object(id))
        if (ProgramTreeView* tree = treeOf(object->widget.data())) showIcons(list, *tree);
    return list;
}

// The position of a picture in the tree's list, added once per picture text.
int pictureOf(HandlerContext& context, ObjectRegistry& registry, ObjectId id, const QString& picture)
{
    // Empty picture text answers 0 without creating the list.
    if (picture.isEmpty()) return 0;
    ImageList& list = picturesOf(registry, id);
    const int image = AddImage(context, registry, list, picture);
    // The icons are refreshed after each picture, since AddImage may have added one to the list.
    if (ProgramObject* object = registry.object(id))
        if (ProgramTreeView* tree = treeOf(object->widget.data())) showIcons(list, *tree);
    return image;
}

// The path rule: the folders of each path are made where missing (the
// closed and open folder pictures), the last part, unless the path ends in
// the separator, is a node of its own with `image`. `under` is put before
// every path.
void addPaths(ObjectRegistry& registry, ObjectId id, ProgramTreeView& tree, const QStringList& paths,
              const QString& under, int image)
{
    ImageList& list = picturesOf(registry, id);
    const int closed = list.find(ClosedFolder);
    const int open = list.find(OpenFolder);
    const QString separator = tree.separator();
    for (const QString& written : paths) {
        const QString path = under.isEmpty() ? written : under + separator + written;
        // An empty separator keeps the whole path as a single leaf at the top.
        QStringList parts = separator.isEmpty() ? QStringList{path} : path.split(separator);
        const QString leaf = parts.takeLast();
        QTreeWidgetItem* folder = nullptr;
        QString key;
        for (const QString& part : parts) {
            // key starts null, so the first key is the first part alone, and each later key is the
            // path so far.
            key = key.isNull() ? part : key + separator + part;
            QTreeWidgetItem* existing = tree.nodeOfKey(key);
            // folder starts null, so the first folder goes at the top. A node already found under
            // the key is reused, whoever made it.
            folder = existing ? existing : tree.addNode(folder, part, closed, open);
        }
        // The leaf gets image with 0 as its second picture, while folders get the closed and open
        // pictures.
        if (!leaf.isEmpty()) tree.addNode(folder, leaf, image, 0);
    }
}

// The current item counts only while it is also selected; a current but unselected node means no
// selection.
QTreeWidgetItem* selectedNode(ProgramTreeView* tree)
{
    if (!tree) return nullptr;
    QTreeWidgetItem* current = tree->currentItem();
    return current && current->isSelected() ? current : nullptr;
}

QString readSelected(PropertyTarget& target, HandlerContext&, const QString&)
{
    const QTreeWidgetItem* node = selectedNode(treeOf(target));
    // The node's text, or "0" when nothing is selected.
    return node ? node->text(0) : QStringLiteral("0");
}
// The node is named by its key; one that no node has is told.
void writeSelected(PropertyTarget& target, HandlerContext& context, const QString& value)
{
    ProgramTreeView* tree = treeOf(target);
    if (!tree) return;
    // The value is looked up as a key (a path), not as text or a position.
    QTreeWidgetItem* node = tree->nodeOfKey(value);
    if (!node) {
        interpreter::ReportError(context, runtime::Message::NoSuchItem, platform::IconError, value);
        return;
    }
    tree->setCurrentItem(node);
}

QString readCheck(PropertyTarget& target, HandlerContext&, const QString&)
{
    const QTreeWidgetItem* node = selectedNode(treeOf(target));
    // Reads as off when nothing is selected.
    return flagText(node && node->checkState(0) == Qt::Checked);
}
void writeCheck(PropertyTarget& target, HandlerContext&, const QString& value)
{
    ProgramTreeView* tree = treeOf(target);
    // Does nothing when nothing is selected.
    if (QTreeWidgetItem* node = selectedNode(tree))
        tree->writeQuietly([&] { node->setCheckState(0, truth(value) ? Qt::Checked : Qt::Unchecked); });
}

QString readCount(PropertyTarget& target, HandlerContext&, const QString&)
{
    return QString::number(treeOf(target) ? treeOf(target)->count() : 0);
}

QString readNumber(PropertyTarget& target, HandlerContext&, const QString&)
{
    ProgramTreeView* tree = treeOf(target);
    const QTreeWidgetItem* node = selectedNode(tree);
    // The selected node's position in adding order, or 0 when there is none.
    return QString::number(node ? tree->positionOf(node) : 0);
}

QString readList(PropertyTarget& target, HandlerContext&, const QString&)
{
    ProgramTreeView* tree = treeOf(target);
    QStringList paths;
    // Nodes are listed in position order, each as its path, and joined with commas.
    for (int position = 1; tree && position <= tree->count(); ++position) paths << tree->pathOf(tree->node(position));
    return paths.join(u',');
}
// Every node anew from the paths; the tree is hidden while it is built.
void writeList(PropertyTarget& target, HandlerContext& context, const QString& value)
{
    const ObjectId id = target.object.id;
    // The tree is found again through the registry by id after ListElements, rather than through
    // target.
    const QStringList paths = ListElements(context, target, value);
    ProgramObject* object = target.registry.object(id);
    ProgramTreeView* tree = object ? treeOf(object->widget.data()) : nullptr;
    if (!tree) return;
    // Updates stay off for the whole rebuild. addPaths gets no prefix and image 0, so leaves get
    // no picture while folders still get the folder pictures.
    tree->setUpdatesEnabled(false);
    tree->writeQuietly([&] {
        tree->removeAll();
        addPaths(target.registry, id, *tree, paths, QString(), 0);
    });
    tree->setUpdatesEnabled(true);
}

// Dynamic property names on the widget. They keep these two flags so that the readers can answer
// them.
constexpr char HotTracking[] = "qozHotTracking";
constexpr char FullRow[] = "qozFullRow";

QString readHotTracking(PropertyTarget& target, HandlerContext&, const QString&)
{
    return flagText(treeOf(target) && treeOf(target)->property(HotTracking).toBool());
}
void writeHotTracking(PropertyTarget& target, HandlerContext&, const QString& value)
{
    if (ProgramTreeView* tree = treeOf(target)) {
        tree->setProperty(HotTracking, isOn(value));
        // WA_Hover makes the widget receive hover events only while hot tracking is on.
        tree->setAttribute(Qt::WA_Hover, isOn(value));
    }
}

QString readCheckBoxes(PropertyTarget& target, HandlerContext&, const QString&)
{
    return flagText(treeOf(target) && treeOf(target)->checkBoxes());
}
void writeCheckBoxes(PropertyTarget& target, HandlerContext&, const QString& value)
{
    if (ProgramTreeView* tree = treeOf(target)) tree->setCheckBoxes(isOn(value));
}

QString readFullRow(PropertyTarget& target, HandlerContext&, const QString&)
{
    return flagText(treeOf(target) && treeOf(target)->property(FullRow).toBool());
}
// The selection shows across the row, not only behind the text.
void writeFullRow(PropertyTarget& target, HandlerContext&, const QString& value)
{
    if (ProgramTreeView* tree = treeOf(target)) {
        tree->setProperty(FullRow, isOn(value));
        // The flag is also stored as a property, because readFullRow answers from there.
        tree->setAllColumnsShowFocus(isOn(value));
    }
}

void writeEditing(PropertyTarget& target, HandlerContext&, const QString& value)
{
    // Only exactly 1 allows editing; any other number, such as 0, 2 or 0.5, turns it off. The row
    // has no reader.
    if (ProgramTreeView* tree = treeOf(target)) tree->setAllowEditing(language::TextToNumber(value) == 1);
}

QString readEditedText(PropertyTarget& target, HandlerContext&, const QString&)
{
    // The text kept from the last label edit; empty when the widget is not a tree.
    return treeOf(target) ? treeOf(target)->labelEditing().editedText : QString();
}

QString readEditRefused(PropertyTarget& target, HandlerContext&, const QString&)
{
    return flagText(treeOf(target) && treeOf(target)->labelEditing().refused);
}
void writeEditRefused(PropertyTarget& target, HandlerContext&, const QString& value)
{
    // Only sets the refused flag kept with the label editing state; whatever acts on it reads that
    // state.
    if (ProgramTreeView* tree = treeOf(target)) tree->labelEditing().refused = isOn(value);
}

QString readSeparator(PropertyTarget& target, HandlerContext&, const QString&)
{
    return treeOf(target) ? treeOf(target)->separator() : QString();
}
void writeSeparator(PropertyTarget& target, HandlerContext&, const QString& value)
{
    // A new separator changes how later paths are split in addPaths.
    if (ProgramTreeView* tree = treeOf(target)) tree->setSeparator(value);
}

QString readMask(PropertyTarget& target, HandlerContext&, const QString&)
{
    const ImageList* list = target.registry.imageLists().find(target.object.id, PictureList);
    // With no list made yet, the default mask of a fresh empty ImageList is answered, so reading
    // never creates the list.
    return QString::number(list ? list->maskColour() : ImageList(QSize()).maskColour());
}
void writeMask(PropertyTarget& target, HandlerContext&, const QString& value)
{
    // Writing makes the list through picturesOf, so the folder pictures come first, and then every
    // node's icon is redrawn.
    ImageList& list = picturesOf(target.registry, target.object.id);
    list.setMaskColour(interpreter::ParseColourText(value));
    if (ProgramTreeView* tree = treeOf(target)) showIcons(list, *tree);
}

// Two pictures: the closed and the open folder.
void writeFolderPictures(PropertyTarget& target, HandlerContext& context, const QString& value)
{
    const ObjectId id = target.object.id;
    const QStringList pictures = ListElements(context, target, value);
    // Fewer than two pictures change nothing; any picture after the second is ignored.
    if (pictures.size() < 2) return;
    ImageList& list = picturesOf(target.registry, id);
    for (int i = 0; i < 2; ++i) {
        QImage image;
        // A picture that cannot be read leaves that folder picture as it was, though the other may
        // still change. The replacement goes by name, so it lands on the same list position the
        // nodes already point to.
        if (ReadPicture(context, target.registry, pictures[i], image))
            list.replace(list.find(i == 0 ? ClosedFolder : OpenFolder), image);
    }
    if (ProgramObject* object = target.registry.object(id))
        if (ProgramTreeView* tree = treeOf(object->widget.data())) showIcons(list, *tree);
}

// 内容 and 選択 share functions. Rows with a null reader can only be written, and rows with a null
// writer can only be read.
constexpr ObjectPropertyRow Tree[] = {
    {u"内容", &readSelected, &writeSelected},
    {u"選択", &readSelected, &writeSelected},
    {u"チェック", &readCheck, &writeCheck},
    {u"個数", &readCount, nullptr},
    {u"番号", &readNumber, nullptr},
    {u"一覧", &readList, &writeList},
    {u"強調表示", &readHotTracking, &writeHotTracking},
    {u"チェックボックス", &readCheckBoxes, &writeCheckBoxes},
    {u"行全体選択", &readFullRow, &writeFullRow},
    {u"ラベル編集", nullptr, &writeEditing},
    {u"ラベル編集後", &readEditedText, nullptr},
    {u"ラベル編集中止", &readEditRefused, &writeEditRefused},
    {u"区切り文字", &readSeparator, &writeSeparator},
    {u"透明色", &readMask, &writeMask},
    {u"フォルダアイコン", nullptr, &writeFolderPictures},
};

// One node.
ProgramTreeView& treeOf(ItemPropertyTarget& target)
{
    // Dereferences without any check, so the item target must name a tree view.
    return *treeOf(target.object.widget.data());
}
QTreeWidgetItem& nodeOf(ItemPropertyTarget& target)
{
    // node(position) must give a node; positions count from 1 in adding order.
    return *treeOf(target).node(target.position);
}

QString readNodeText(ItemPropertyTarget& target, HandlerContext&, const QString&)
{
    return nodeOf(target).text(0);
}
void writeNodeText(ItemPropertyTarget& target, HandlerContext&, const QString& value)
{
    nodeOf(target).setText(0, value);
}

QString readNodeNumber(ItemPropertyTarget& target, HandlerContext&, const QString&)
{
    return QString::number(target.position);
}

QString readNodeCheck(ItemPropertyTarget& target, HandlerContext&, const QString&)
{
    return trueFalse(nodeOf(target).checkState(0) == Qt::Checked);
}
void writeNodeCheck(ItemPropertyTarget& target, HandlerContext&, const QString& value)
{
    treeOf(target).writeQuietly([&] { nodeOf(target).setCheckState(0, truth(value) ? Qt::Checked : Qt::Unchecked); });
}

QString readNodePicture(ItemPropertyTarget& target, HandlerContext&, const QString&)
{
    // The picture position is kept in LargeIconRole; a node with none reads 0, since toInt of an
    // empty QVariant is 0.
    return QString::number(nodeOf(target).data(0, LargeIconRole).toInt());
}
void writeNodePicture(ItemPropertyTarget& target, HandlerContext& context, const QString& value)
{
    const ObjectId id = target.object.id;
    const int position = target.position;
    // pictureOf may add to the list and redraw icons; after that the node is found again by id and
    // position.
    const int image = pictureOf(context, target.registry, id, value);
    ProgramObject* object = target.registry.object(id);
    ProgramTreeView* tree = object ? treeOf(object->widget.data()) : nullptr;
    QTreeWidgetItem* node = tree ? tree->node(position) : nullptr;
    // An empty or unreadable picture gives 0 and leaves the node's picture as it was.
    if (!node || image == 0) return;
    tree->writeQuietly([&] {
        node->setData(0, LargeIconRole, image);
        // SmallIconRole is cleared, so only the large-icon position stays set on the node.
        node->setData(0, SmallIconRole, QVariant());
    });
    // Runs after the quiet write, so the icon is drawn from the new role.
    tree->showIcon(node);
}

QString readNodeBold(ItemPropertyTarget& target, HandlerContext&, const QString&)
{
    return trueFalse(nodeOf(target).font(0).bold());
}
void writeNodeBold(ItemPropertyTarget& target, HandlerContext&, const QString& value)
{
    // font(0) gives a copy, so the copy is changed and set back.
    QFont font = nodeOf(target).font(0);
    font.setBold(truth(value));
    nodeOf(target).setFont(0, font);
}

template <int Role>
QString readNodeColour(ItemPropertyTarget& target, HandlerContext&, const QString&)
{
    // Role is BackgroundRole for 背景 and ColourRole for 色; a colour stored there is answered as it
    // was written.
    const QVariant colour = nodeOf(target).data(0, Role);
    if (colour.isValid()) return QString::number(colour.toUInt());
    // Not given: the colour the tree draws with, as a colour value (red in the low byte).
    const QPalette palette = treeOf(target).palette();
    const QColor drawn = Role == BackgroundRole ? palette.color(QPalette::Base) : palette.color(QPalette::Text);
    // Red goes in the low byte, green in the next, blue in the third. For example, pure red (255,
    // 0, 0) gives 255 and pure blue gives 255 << 16 = 16711680.
    return QString::number(quint32(drawn.red()) | quint32(drawn.green()) << 8 | quint32(drawn.blue()) << 16);
}
template <int Role>
void writeNodeColour(ItemPropertyTarget& target, HandlerContext&, const QString& value)
{
    // The raw value is stored in the role so it can be read back, and the brush is built from it
    // for drawing.
    const quint32 colour = interpreter::ParseColourText(value);
    QTreeWidgetItem& node = nodeOf(target);
    treeOf(target).writeQuietly([&] {
        node.setData(0, Role, colour);
        if (Role == BackgroundRole)
            node.setBackground(0, colourFromValue(colour));
        else
            node.setForeground(0, colourFromValue(colour));
    });
}

QString readNodeInformation(ItemPropertyTarget& target, HandlerContext&, const QString&)
{
    return nodeOf(target).data(0, InformationRole).toString();
}
void writeNodeInformation(ItemPropertyTarget& target, HandlerContext&, const QString& value)
{
    treeOf(target).writeQuietly([&] { nodeOf(target).setData(0, InformationRole, value); });
}

QString readNodePath(ItemPropertyTarget& target, HandlerContext&, const QString&)
{
    // The node's path, the form that nodeOfKey takes as a key.
    return treeOf(target).pathOf(&nodeOf(target));
}

QString readNodeExpanded(ItemPropertyTarget& target, HandlerContext&, const QString&)
{
    return trueFalse(nodeOf(target).isExpanded());
}
void writeNodeExpanded(ItemPropertyTarget& target, HandlerContext&, const QString& value)
{
    nodeOf(target).setExpanded(truth(value));
}

QString readNodeChildren(ItemPropertyTarget& target, HandlerContext&, const QString&)
{
    // Counts only the node's direct children.
    return QString::number(nodeOf(target).childCount());
}

// Shown: every node above it is open.
QString readNodeShown(ItemPropertyTarget& target, HandlerContext&, const QString&)
{
    const QTreeWidgetItem& node = nodeOf(target);
    bool shown = !node.isHidden();
    // Walks up from the parent. The first closed or hidden node above makes this node not shown
    // and ends the loop.
    for (const QTreeWidgetItem* above = node.parent(); shown && above; above = above->parent())
        shown = above->isExpanded() && !above->isHidden();
    return trueFalse(shown);
}
void writeNodeShown(ItemPropertyTarget& target, HandlerContext&, const QString& value)
{
    // Writing off does nothing; no node is collapsed to hide this one.
    if (!truth(value)) return;
    QTreeWidgetItem& node = nodeOf(target);
    // Every node above is opened first, so the scroll can reach the node.
    for (QTreeWidgetItem* above = node.parent(); above; above = above->parent()) above->setExpanded(true);
    treeOf(target).scrollToItem(&node);
}

QString readNodeSorted(ItemPropertyTarget& target, HandlerContext&, const QString&)
{
    return trueFalse(nodeOf(target).data(0, SortedRole).toBool());
}
void writeNodeSorted(ItemPropertyTarget& target, HandlerContext&, const QString& value)
{
    QTreeWidgetItem& node = nodeOf(target);
    treeOf(target).writeQuietly([&] {
        // The flag is stored in SortedRole. Turning it on sorts the children once, ascending by
        // column 0; turning it off leaves the order as it is.
        node.setData(0, SortedRole, truth(value));
        if (truth(value)) node.sortChildren(0, Qt::AscendingOrder);
    });
}

// The top node above it (itself at the top), by its path.
QString readNodeTop(ItemPropertyTarget& target, HandlerContext&, const QString&)
{
    // Climbs parents until a node with no parent.
    const QTreeWidgetItem* node = &nodeOf(target);
    while (node->parent()) node = node->parent();
    return treeOf(target).pathOf(node);
}

// 個数 here counts the node's children, not all nodes. 番号 is the resolved position.
constexpr ItemPropertyRow Node[] = {
    {u"内容", &readNodeText, &writeNodeText},
    {u"番号", &readNodeNumber, nullptr},
    {u"チェック", &readNodeCheck, &writeNodeCheck},
    {u"絵", &readNodePicture, &writeNodePicture},
    {u"太字", &readNodeBold, &writeNodeBold},
    {u"背景", &readNodeColour<BackgroundRole>, &writeNodeColour<BackgroundRole>},
    {u"色", &readNodeColour<ColourRole>, &writeNodeColour<ColourRole>},
    {u"情報", &readNodeInformation, &writeNodeInformation},
    {u"パス", &readNodePath, nullptr},
    {u"展開", &readNodeExpanded, &writeNodeExpanded},
    {u"個数", &readNodeChildren, nullptr},
    {u"表示", &readNodeShown, &writeNodeShown},
    {u"並び替え", &readNodeSorted, &writeNodeSorted},
    {u"親", &readNodeTop, nullptr},
};

int nodeCount(QWidget& widget)
{
    ProgramTreeView* tree = treeOf(&widget);
    return tree ? tree->count() : 0;
}
// The key is a path; the answer is that node's position, or 0 when no node has the key.
int nodeOfKey(QWidget& widget, const QString& key)
{
    ProgramTreeView* tree = treeOf(&widget);
    QTreeWidgetItem* node = tree ? tree->nodeOfKey(key) : nullptr;
    return node ? tree->positionOf(node) : 0;
}
// Lets the item layer address the selected node; 0 when there is none.
int selectedNodePosition(QWidget& widget)
{
    ProgramTreeView* tree = treeOf(&widget);
    const QTreeWidgetItem* node = selectedNode(tree);
    return node ? tree->positionOf(node) : 0;
}
std::span<const ItemPropertyRow> nodeRows()
{
    return Node;
}

// 追加: a node under the node whose key is the sub-part (or at the top),
// with its picture; the role 絵 adds nothing.
bool addNode(HandlerContext& context, ItemTarget& target, const QString& value, const QString& picture,
             const QString& role)
{
    // Answers true before anything else, so no picture is loaded and no node is made.
    if (role == u"絵") return true;
    const ObjectId id = target.object.id;
    // The picture is added before the parent is checked, so an unknown parent still leaves the
    // picture in the list.
    const int image = pictureOf(context, target.registry, id, picture);
    ProgramObject* object = target.registry.object(id);
    ProgramTreeView* tree = object ? treeOf(object->widget.data()) : nullptr;
    if (!tree) return true;
    QTreeWidgetItem* parent = nullptr;
    // subPart names the parent by key. An unknown key is reported and the add answers false, the
    // one case here that does.
    if (!target.subPart.isEmpty()) {
        parent = tree->nodeOfKey(target.subPart);
        if (!parent) {
            interpreter::ReportError(context, runtime::Message::NoSuchItem, platform::IconError, target.subPart);
            return false;
        }
    }
    // The node gets image with 0 as its second picture, like a leaf in addPaths.
    tree->addNode(parent, value, image, 0);
    return true;
}

// 追加 of a list: the path rule, under the sub-part, each leaf with the picture.
void addNodes(HandlerContext& context, ItemTarget& target, const QString& list, const QString& picture)
{
    const ObjectId id = target.object.id;
    const int image = pictureOf(context, target.registry, id, picture);
    ProgramObject* object = target.registry.object(id);
    ProgramTreeView* tree = object ? treeOf(object->widget.data()) : nullptr;
    if (!tree) return;
    // List separators are folded before the split on commas. Elements that are numeric text stay
    // as written, and all others are unescaped.
    QStringList paths = language::FoldListSeparators(list).split(u',');
    for (QString& path : paths)
        if (!language::IsNumericText(path)) path = language::UnescapeField(path);
    // subPart becomes the prefix. For example, under A with separator \, the path B\C makes A and
    // B as folders where missing and adds C beneath B.
    tree->writeQuietly([&] { addPaths(target.registry, id, *tree, paths, target.subPart, image); });
}

void removeNode(HandlerContext&, ItemTarget& target, int position)
{
    // position comes from the item layer.
    if (ProgramTreeView* tree = treeOf(target.object.widget.data()))
        tree->writeQuietly([&] { tree->removeNode(tree->node(position)); });
}

}  // namespace

// The add, add-a-list and remove functions, in that order.
const ItemKindRow TreeViewItems = {&addNode, &addNodes, &removeNode};
// selectedNodePosition is the fifth entry, which lets the item layer reach the selected node.
const ItemPropertyKind TreeViewItemProperties = {false, &nodeCount, &nodeOfKey, &nodeRows, &selectedNodePosition};

std::span<const ObjectPropertyRow> TreeViewRows()
{
    return Tree;
}

void ClearTreeView(QWidget& widget)
{
    // Empties the tree inside writeQuietly, as writeList does before rebuilding.
    if (ProgramTreeView* tree = treeOf(&widget)) tree->writeQuietly([&] { tree->removeAll(); });
}

}  // namespace qoz::objects
