#pragma once

#include <QString>

class QWidget;

// Any kind of text box (テキスト on a QLineEdit, 文章テキスト on a
// QPlainTextEdit, 拡張テキスト on a QTextEdit) as the program sees it: line
// breaks are CR LF and count two, positions are characters before the caret
// from 0.
namespace qoz::objects {

class ProgramLineEdit;
class ProgramTextArea;
class ProgramRichText;

class TextBox {
public:
    // The text box a widget is, or an empty view (valid() false).
    explicit TextBox(QWidget* widget);
    bool valid() const { return line_ || area_ || rich_; }

    QString text() const;
    // Puts the caret at the start, so that a long text shows its beginning.
    void setText(const QString& text);

    int selectionStart() const;
    int selectionLength() const;
    QString selectedText() const;
    // Positions beyond the end are taken as the end.
    void select(int start, int length);
    // Replaces the selection; what does not fit under the length limit is
    // left out, as when the user types it.
    void replaceSelection(const QString& text);

    // Takes back the last edit, the user's or 挿入's (the program's own
    // 内容 starts the box's history afresh).
    void undo();

    // 0 is no limit.
    int lengthLimit() const;
    void setLengthLimit(int limit);
    bool readOnly() const;
    void setReadOnly(bool on);

private:
    ProgramLineEdit* line_ = nullptr;
    ProgramTextArea* area_ = nullptr;
    ProgramRichText* rich_ = nullptr;
};

// 内容 of a text box of any kind: its text as the program sees it. A text
// longer than the box's limit is refused whole rather than cut (false).
QString TextBoxContent(QWidget& widget);
bool SetTextBoxContent(QWidget& widget, const QString& text);

}  // namespace qoz::objects
