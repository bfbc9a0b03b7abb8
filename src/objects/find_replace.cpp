/*
 * Carries out find next, replace and replace all on a text box reached through TextBox, and builds
 * the dialog whose buttons trigger them. Each click builds a FindRequest from the dialog's fields
 * and passes it to ActOnTextBox. A false result, meaning nothing further was found, runs the
 * notFound callback. The dialog holds its text box through a QPointer and rejects itself when that
 * box is destroyed, so act does not reach a deleted widget.
 */
#include "objects/find_replace.h"

#include "objects/text_box.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qoz::objects {

namespace {

Qt::CaseSensitivity sensitivity(const FindRequest& request)
{
    return request.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

// Searches from the end of the current selection, so a match that is already selected is skipped
// rather than found again. For example, in "abab" with "ab" selected at 0 (length 2), the search
// starts at 2 and selects 2..4. The search does not wrap: past the last match it returns false and
// leaves the selection unchanged.
bool findNext(TextBox& box, const FindRequest& request)
{
    const QString text = box.text();
    const qsizetype at = text.indexOf(request.find, box.selectionStart() + box.selectionLength(), sensitivity(request));
    if (at < 0) return false;
    box.select(static_cast<int>(at), static_cast<int>(request.find.size()));
    return true;
}

}  // namespace

bool ActOnTextBox(QWidget* widget, const FindRequest& request)
{
    TextBox box(widget);
    // A widget that TextBox cannot handle, or an empty search text, counts as done (true), so the
    // user is not told that nothing was found.
    if (!box.valid() || request.find.isEmpty()) return true;
    switch (request.action) {
    case FindAction::ReplaceAll: {
        // The caret offset is taken before the replace so the same offset can be selected
        // afterward, even though text before it may have grown or shrunk.
        const int caret = box.selectionStart();
        QString text = box.text();
        text.replace(request.find, request.replacement, sensitivity(request));
        box.setText(text);
        box.select(caret, 0);
        return true;
    }
    case FindAction::Replace:
        // Only a selection equal to the search text, under the chosen case rule, is replaced. Any
        // other selection is left alone and the search goes on from its end.
        if (QString::compare(box.selectedText(), request.find, sensitivity(request)) == 0) {
            box.replaceSelection(request.replacement);
            // The search goes on after what was put in.
            box.select(box.selectionStart(), 0);
        }
        return findNext(box, request);
    case FindAction::FindNext:
        break;
    }
    return findNext(box, request);
}

FindReplaceDialog::FindReplaceDialog(QWidget* owner, QWidget* textBox, const QString& find, const QString& replacement,
                                     bool replaceMode, std::function<void()> notFound)
    : QDialog(owner), textBox_(textBox), notFound_(std::move(notFound))
{
    setWindowTitle(replaceMode ? QStringLiteral("置換") : QStringLiteral("検索"));
    // The dialog frees itself when it is closed, so the owner does not have to delete it.
    setAttribute(Qt::WA_DeleteOnClose);
    // Without its text box the dialog has nothing to act on: it closes, and
    // whoever waits for it goes on.
    if (textBox) connect(textBox, &QObject::destroyed, this, &QDialog::reject);
    auto* fields = new QFormLayout;
    find_ = new QLineEdit(find, this);
    fields->addRow(QStringLiteral("検索する文字列:"), find_);
    if (replaceMode) {
        replace_ = new QLineEdit(replacement, this);
        fields->addRow(QStringLiteral("置換後の文字列:"), replace_);
    }
    matchCase_ = new QCheckBox(QStringLiteral("大文字と小文字を区別する"), this);
    fields->addRow(matchCase_);

    auto* buttons = new QDialogButtonBox(Qt::Vertical, this);
    QPushButton* next = buttons->addButton(QStringLiteral("次を検索"), QDialogButtonBox::ActionRole);
    next->setDefault(true);
    connect(next, &QPushButton::clicked, this, [this] { act(FindAction::FindNext); });
    if (replaceMode) {
        connect(buttons->addButton(QStringLiteral("置換"), QDialogButtonBox::ActionRole),
                &QPushButton::clicked,
                this,
                [this] { act(FindAction::Replace); });
        connect(buttons->addButton(QStringLiteral("すべて置換"), QDialogButtonBox::ActionRole),
                &QPushButton::clicked,
                this,
                [this] { act(FindAction::ReplaceAll); });
    }
    connect(buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole),
            &QPushButton::clicked,
            this,
            &QDialog::reject);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);
}

void FindReplaceDialog::act(FindAction action)
{
    if (!textBox_) {
        reject();  // the text box went while the dialog was open
        return;
    }
    // replace_ is null in find mode, so an empty replacement is sent; FindNext does not read it.
    const FindRequest request{find_->text(), replace_ ? replace_->text() : QString(), matchCase_->isChecked(), action};
    // A callback-less dialog stays silent when nothing further is found.
    if (!ActOnTextBox(textBox_, request) && notFound_) notFound_();
}

}  // namespace qoz::objects
