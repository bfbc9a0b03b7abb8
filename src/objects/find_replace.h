#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

#include <functional>

class QCheckBox;
class QLineEdit;

// The find and replace dialog over a text box, and what its buttons do to
// the box's text.
namespace qoz::objects {

enum class FindAction { FindNext, Replace, ReplaceAll };

struct FindRequest {
    QString find;
    QString replacement;
    bool matchCase = false;
    FindAction action = FindAction::FindNext;
};

// Acts on the text box `widget` as the dialog's buttons do: find next
// selects the next occurrence after the selection; replace first puts the
// replacement over a selection that is the text looked for (anything else
// selected stays as it is) and then finds the next; replace all replaces
// every occurrence and keeps the caret where it was. False when find next
// or replace found nothing further (the user is then told).
bool ActOnTextBox(QWidget* widget, const FindRequest& request);

// Not modal: the program's windows go on answering while it is open.
class FindReplaceDialog : public QDialog {
public:
    // `notFound` tells the user that nothing further was found.
    FindReplaceDialog(QWidget* owner, QWidget* textBox, const QString& find, const QString& replacement,
                      bool replaceMode, std::function<void()> notFound);

    QLineEdit* findField() const { return find_; }
    QLineEdit* replaceField() const { return replace_; }
    QCheckBox* matchCaseBox() const { return matchCase_; }
    // What a button does (次を検索, 置換, すべて置換).
    void act(FindAction action);

private:
    QPointer<QWidget> textBox_;
    QLineEdit* find_ = nullptr;
    QLineEdit* replace_ = nullptr;  // nullptr in the find dialog
    QCheckBox* matchCase_ = nullptr;
    std::function<void()> notFound_;
};

}  // namespace qoz::objects
