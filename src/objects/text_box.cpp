#include "objects/text_box.h"

#include "objects/line_breaks.h"
#include "objects/simple_controls.h"

#include <QTextBlock>

namespace qoz::objects {

TextBox::TextBox(QWidget* widget)
    : line_(dynamic_cast<ProgramLineEdit*>(widget)), area_(dynamic_cast<ProgramTextArea*>(widget))
{}

QString TextBox::text() const
{
    if (line_) return line_->text();
    if (area_) return ToProgramText(area_->toPlainText());
    return QString();
}

void TextBox::setText(const QString& text)
{
    if (line_) {
        line_->setText(text);
        line_->setCursorPosition(0);
    } else if (area_) {
        area_->setPlainText(ToBoxText(text));
        QTextCursor cursor = area_->textCursor();
        cursor.movePosition(QTextCursor::Start);
        area_->setTextCursor(cursor);
    }
}

int TextBox::selectionStart() const
{
    if (line_) return line_->hasSelectedText() ? line_->selectionStart() : line_->cursorPosition();
    if (area_) return ProgramPosition(area_->toPlainText(), area_->textCursor().selectionStart());
    return 0;
}

int TextBox::selectionLength() const
{
    if (line_) return line_->hasSelectedText() ? int(line_->selectedText().size()) : 0;
    if (area_) {
        const QString text = area_->toPlainText();
        const QTextCursor cursor = area_->textCursor();
        return ProgramPosition(text, cursor.selectionEnd()) - ProgramPosition(text, cursor.selectionStart());
    }
    return 0;
}

QString TextBox::selectedText() const
{
    if (line_) return line_->selectedText();
    if (area_) return ToProgramText(area_->textCursor().selectedText());
    return QString();
}

void TextBox::select(int start, int length)
{
    if (line_) {
        const int size = int(line_->text().size());
        const int from = std::clamp(start, 0, size);
        const int to = std::clamp(from + std::max(0, length), from, size);
        line_->setSelection(from, to - from);
        if (to == from) line_->setCursorPosition(from);
    } else if (area_) {
        const QString program = ToProgramText(area_->toPlainText());
        const int size = int(program.size());
        const int from = std::clamp(start, 0, size);
        const int to = std::clamp(from + std::max(0, length), from, size);
        QTextCursor cursor = area_->textCursor();
        cursor.setPosition(BoxPosition(program, from));
        cursor.setPosition(BoxPosition(program, to), QTextCursor::KeepAnchor);
        area_->setTextCursor(cursor);
    }
}

void TextBox::replaceSelection(const QString& text)
{
    if (line_) {
        line_->insertFitting(text);
    } else if (area_) {
        area_->insertPlainText(FittingBoxText(text, area_->room()));
    }
}

void TextBox::undo()
{
    if (line_) line_->undo();
    if (area_) area_->undo();
}

int TextBox::lengthLimit() const
{
    if (line_) return line_->lengthLimit();
    if (area_) return area_->lengthLimit();
    return 0;
}

void TextBox::setLengthLimit(int limit)
{
    if (line_) line_->setLengthLimit(limit);
    if (area_) area_->setLengthLimit(limit);
}

bool TextBox::readOnly() const
{
    if (line_) return line_->isReadOnly();
    if (area_) return area_->isReadOnly();
    return false;
}

void TextBox::setReadOnly(bool on)
{
    if (line_) line_->setReadOnly(on);
    if (area_) area_->setReadOnly(on);
}

}  // namespace qoz::objects
