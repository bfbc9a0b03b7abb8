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
    showFolder(QDir::currentPath());
    // A double click goes into the folder, as in any folder list.
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        if (item) showFolder(QDir(folder_).absoluteFilePath(item->text()));
    });
}

void FolderList::showFolder(const QString& folder)
{
    folder_ = QDir::cleanPath(folder);
    clear();
    const QDir dir(folder_);
    if (!dir.isRoot()) addItem(QStringLiteral(".."));
    addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
}

bool ReadListText(QWidget* widget, QString& text)
{
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        text = combo->isEditable() ? combo->currentText() : (combo->currentIndex() < 0 ? QString() : combo->currentText());
        return true;
    }
    if (auto* list = qobject_cast<QListWidget*>(widget)) {
        const QListWidgetItem* item = list->currentItem();
        text = item ? item->text() : QString();
        return true;
    }
    return false;
}

bool WriteListText(QWidget* widget, const QString& text)
{
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        if (combo->isEditable())
            combo->setEditText(text);
        else if (const int at = combo->findText(text, Qt::MatchFixedString); at >= 0)
            combo->setCurrentIndex(at);
        return true;
    }
    if (auto* list = qobject_cast<QListWidget*>(widget)) {
        const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchFixedString);
        if (!found.isEmpty()) list->setCurrentItem(found.first());
        return true;
    }
    return false;
}

}  // namespace qoz::objects
