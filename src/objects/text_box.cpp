/*
 * Gives one program-facing view over three kinds of edit widget: TextBox casts the widget once to
 * each kind, and every method dispatches to whichever cast succeeded. The two multi-line kinds
 * share template helpers that convert between the widget's plain text and program text with
 * ProgramPosition, BoxPosition, ToProgramText and ToBoxText, so the positions and lengths the
 * program sees are counted in program text. The single-line kind is used directly, without
 * conversion. TextBoxContent and SetTextBoxContent wrap a temporary TextBox for callers that hold
 * only a QWidget.
 */
#include "objects/text_box.h"

#include "objects/extended_text.h"
#include "objects/line_breaks.h"
#include "objects/simple_controls.h"

#include <QTextBlock>

namespace qoz::objects {

namespace {

// The multi-line boxes share their text and caret handling: a plain box
// and a rich one alike.
template <typename Box>
int selectionStartOf(const Box& box)
{
    // The widget's cursor position counts in box text; ProgramPosition maps it into program text.
    return ProgramPosition(box.toPlainText(), box.textCursor().selectionStart());
}

template <typename Box>
int selectionLengthOf(const Box& box)
{
    const QString text = box.toPlainText();
    const QTextCursor cursor = box.textCursor();
    // Both ends are converted before subtracting, so a selection spanning a line break counts that
    // break as program text counts it.
    return ProgramPosition(text, cursor.selectionEnd()) - ProgramPosition(text, cursor.selectionStart());
}

template <typename Box>
void selectIn(Box& box, int start, int length)
{
    const QString program = ToProgramText(box.toPlainText());
    const int size = int(program.size());
    // Clamps in program positions, e.g. for a text of 5 program characters, start 3 and length 10
    // give from 3 to 5; a negative length gives an empty selection at from.
    const int from = std::clamp(start, 0, size);
    const int to = std::clamp(from + std::max(0, length), from, size);
    QTextCursor cursor = box.textCursor();
    // The anchor is set first and KeepAnchor then extends to the end, so the caret ends at to.
    cursor.setPosition(BoxPosition(program, from));
    cursor.setPosition(BoxPosition(program, to), QTextCursor::KeepAnchor);
    box.setTextCursor(cursor);
}

template <typename Box>
void setTextOf(Box& box, const QString& text)
{
    box.setPlainText(ToBoxText(text));
    QTextCursor cursor = box.textCursor();
    cursor.movePosition(QTextCursor::Start);
    box.setTextCursor(cursor);
}

}  // namespace

// Each pointer is null unless the widget is of that kind; a widget of none of the kinds leaves all
// three null, and every method then does nothing or returns its default.
TextBox::TextBox(QWidget* widget)
    : line_(dynamic_cast<ProgramLineEdit*>(widget)),
      area_(dynamic_cast<ProgramTextArea*>(widget)),
      rich_(dynamic_cast<ProgramRichText*>(widget))
{}

QString TextBox::text() const
{
    // The single-line text is returned as it is, with no conversion.
    if (line_) return line_->text();
    if (area_) return ToProgramText(area_->toPlainText());
    if (rich_) return ToProgramText(rich_->toPlainText());
    return QString();
}

void TextBox::setText(const QString& text)
{
    if (line_) {
        line_->setText(text);
        line_->setCursorPosition(0);
    } else if (area_) {
        setTextOf(*area_, text);
    } else if (rich_) {
        setTextOf(*rich_, text);
    }
}

int TextBox::selectionStart() const
{
    // With no selection the caret position stands as the start, so a start and a length of 0
    // describe the caret.
    if (line_) return line_->hasSelectedText() ? line_->selectionStart() : line_->cursorPosition();
    if (area_) return selectionStartOf(*area_);
    if (rich_) return selectionStartOf(*rich_);
    return 0;
}

int TextBox::selectionLength() const
{
    // Length of the selected text, or 0 when nothing is selected.
    if (line_) return line_->hasSelectedText() ? int(line_->selectedText().size()) : 0;
    if (area_) return selectionLengthOf(*area_);
    if (rich_) return selectionLengthOf(*rich_);
    return 0;
}

QString TextBox::selectedText() const
{
    if (line_) return line_->selectedText();
    if (area_) return ToProgramText(area_->textCursor().selectedText());
    if (rich_) return ToProgramText(rich_->textCursor().selectedText());
    return QString();
}

void TextBox::select(int start, int length)
{
    if (line_) {
        const int size = int(line_->text().size());
        const int from = std::clamp(start, 0, size);
        const int to = std::clamp(from + std::max(0, length), from, size);
        line_->setSelection(from, to - from);
        // An empty selection also puts the caret at from, which is how a written 選択スタート moves the
        // caret.
        if (to == from) line_->setCursorPosition(from);
    } else if (area_) {
        selectIn(*area_, start, length);
    } else if (rich_) {
        selectIn(*rich_, start, length);
    }
}

void TextBox::replaceSelection(const QString& text)
{
    if (line_) {
        line_->insertFitting(text);
    } else if (area_) {
        area_->insertPlainText(FittingBoxText(text, area_->room()));
    } else if (rich_) {
        rich_->insertPlainText(FittingBoxText(text, rich_->room()));
    }
}

void TextBox::undo()
{
    if (line_) line_->undo();
    if (area_) area_->undo();
    if (rich_) rich_->undo();
}

int TextBox::lengthLimit() const
{
    if (line_) return line_->lengthLimit();
    if (area_) return area_->lengthLimit();
    if (rich_) return rich_->lengthLimit();
    return 0;
}

void TextBox::setLengthLimit(int limit)
{
    if (line_) line_->setLengthLimit(limit);
    if (area_) area_->setLengthLimit(limit);
    if (rich_) rich_->setLengthLimit(limit);
}

bool TextBox::readOnly() const
{
    if (line_) return line_->isReadOnly();
    if (area_) return area_->isReadOnly();
    if (rich_) return rich_->isReadOnly();
    return false;
}

QString TextBoxContent(QWidget& widget)
{
    return TextBox(&widget).text();
}

bool SetTextBoxContent(QWidget& widget, const QString& text)
{
    TextBox box(&widget);
    // Compares the given text's length with the limit, and a limit of 0 skips the check, e.g. with
    // limit 5 the text "abcdef" returns false and leaves the box untouched.
    if (box.lengthLimit() > 0 && text.size() > box.lengthLimit()) return false;
    box.setText(text);
    return true;
}

void TextBox::setReadOnly(bool on)
{
    if (line_) line_->setReadOnly(on);
    if (area_) area_->setReadOnly(on);
    if (rich_) rich_->setReadOnly(on);
}

}  // namespace qoz::objects
