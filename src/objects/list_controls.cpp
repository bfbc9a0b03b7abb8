/*
 * Implements the drop-down's construction and the folder list's navigation. ProgramComboBox
 * watches its model so that a read-only drop-down filled from empty stays without a current item.
 * An editable one uses NoInsert, so typed text is never added as an item. FolderList keeps its
 * folder path and whether a ".." row is shown. Its position functions subtract that row so the
 * program counts folders only.
 */
#include "objects/list_controls.h"

#include <QDir>
#include <QLineEdit>
#include <QStorageInfo>

namespace qoz::objects {

ProgramComboBox::ProgramComboBox(bool editable, QWidget* parent) : QComboBox(parent)
{
    setEditable(editable);
    if (editable) setInsertPolicy(QComboBox::NoInsert);
    connect(model(), &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        // Qt chooses the first item of an empty list; nobody chose it.
        if (first == 0 && last + 1 == count() && currentIndex() == 0 && !isEditable()) setCurrentIndex(-1);
    });
}

FolderList::FolderList(QWidget* parent) : QListWidget(parent)
{
    setUniformItemSizes(true);
    showFolder(QDir::currentPath());
    // A double click goes into the folder, as in any folder list.
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // Double-clicking ".." resolves to the parent, because showFolder cleans the path.
        if (item) showFolder(QDir(folder_).absoluteFilePath(item->text()));
    });
}

bool FolderList::showFolder(const QString& folder)
{
    // cleanPath collapses "..", so "/a/b/.." becomes "/a".
    const QDir dir(QDir::cleanPath(QDir(folder).absolutePath()));
    if (!dir.exists()) return false;
    folder_ = dir.path();
    clear();
    hasUp_ = !dir.isRoot();
    if (hasUp_) addItem(QStringLiteral(".."));
    addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
    return true;
}

void FolderList::setFolderPosition(int position)
{
    // A position outside -1 to folderCount-1 is ignored. With ".." shown, position 0 selects row
    // 1.
    if (position < -1 || position >= folderCount()) return;
    if (position < 0)
        setCurrentItem(nullptr);
    else
        setCurrentRow(position + upRow());
}

}  // namespace qoz::objects
