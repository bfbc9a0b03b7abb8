#pragma once

#include <QComboBox>
#include <QListWidget>
#include <QString>

#include <algorithm>

// The list kinds as made: a list box, a drop-down list (選択リスト), an
// editable drop-down (入力選択リスト), and the folder and drive lists. Their
// items and their own properties come with the list controls' properties;
// kinds/list_kinds describes them (made, named, placed, read through 内容).
namespace qoz::objects {

// A drop-down that stays without a chosen item when its first item comes:
// Qt would choose item 0, a program expects none (−1) until it or the user
// chooses.
class ProgramComboBox : public QComboBox {
public:
    ProgramComboBox(bool editable, QWidget* parent);
};

// The folders of one folder, for the user to go down into. Above them, but
// for the root, ".." goes up; the program counts only the folders, from 0.
class FolderList : public QListWidget {
public:
    explicit FolderList(QWidget* parent);
    QString folder() const { return folder_; }
    // False, the list unchanged, for what is no folder.
    bool showFolder(const QString& folder);
    int folderCount() const { return count() - upRow(); }
    // The chosen folder's number, −1 for none (or "..").
    int folderPosition() const { return std::max(-1, currentRow() - upRow()); }
    void setFolderPosition(int position);

private:
    int upRow() const { return hasUp_ ? 1 : 0; }

    QString folder_;
    bool hasUp_ = false;
};

}  // namespace qoz::objects
