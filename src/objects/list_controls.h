#pragma once

#include <QComboBox>
#include <QListWidget>
#include <QString>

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

// The folders of one folder, for the user to go down into.
class FolderList : public QListWidget {
public:
    explicit FolderList(QWidget* parent);
    QString folder() const { return folder_; }
    void showFolder(const QString& folder);

private:
    QString folder_;
};

}  // namespace qoz::objects
