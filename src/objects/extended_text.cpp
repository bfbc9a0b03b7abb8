/*
 * A QTextEdit that checks each edit before passing it on. Key presses, input-method commits and
 * pastes or drops are first tested two ways. selectionTouchesProtected reads ProtectedTextProperty
 * character by character through isProtectedAt. room measures the text the way a program counts
 * it. A refused key is swallowed, and an overlong commit or paste is cut with FittingBoxText.
 * markAddresses rebuilds the address links inside one edit block: it first strips every fragment
 * it tagged with AddressLinkProperty, then, when colouring is on, tags each regex match again.
 */
#include "objects/extended_text.h"

#include "objects/line_breaks.h"
#include "objects/rich_text_format.h"
#include "objects/simple_controls.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>

namespace qoz::objects {

namespace {

// The character property a link made from an address carries, so that
// switching the colouring off takes away only what it added.
constexpr int AddressLinkProperty = QTextFormat::UserProperty + 2;

// The const_cast is only there because QTextCursor takes a non-const document; nothing is changed.
// At the document's end the move selects nothing, so a position past the last character never
// counts as protected.
bool isProtectedAt(const QTextDocument& document, int position)
{
    // The format of the character after a position is the one of the
    // fragment holding position + 1.
    QTextCursor cursor(const_cast<QTextDocument*>(&document));
    cursor.setPosition(position);
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    return cursor.hasSelection() && cursor.charFormat().boolProperty(ProtectedTextProperty);
}

// Whether the key changes the text: a character, a break, a deletion, a
// cut, a paste, an undo.
bool editsText(const QKeyEvent* event)
{
    // Standard sequences are tested first because keys like Ctrl+X carry Control, which the
    // printable-text test at the end rejects.
    if (event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Paste)
        || event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)
        || event->matches(QKeySequence::DeleteEndOfWord) || event->matches(QKeySequence::DeleteStartOfWord))
        return true;
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
        return true;
    default:
        break;
    }
    // Any other key counts as typing only when it yields printable text without Control: "a" gives
    // true, Ctrl+A gives false.
    const QString typed = event->text();
    return !typed.isEmpty() && typed.at(0).isPrint() && !(event->modifiers() & Qt::ControlModifier);
}

}  // namespace

ProgramRichText::ProgramRichText(QWidget* parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
}

// Both selection ends are measured with ProgramPosition, so a selected line break counts as the
// program counts it. Example: limit_ 10, ProgramLength 8, selection measuring 3 gives 10 − (8 − 3)
// = 5. A text already over the limit gives 0, not a negative number.
int ProgramRichText::room() const
{
    if (limit_ <= 0) return -1;
    const QString text = toPlainText();
    const QTextCursor cursor = textCursor();
    const int selected = ProgramPosition(text, cursor.selectionEnd()) - ProgramPosition(text, cursor.selectionStart());
    return std::max(0, limit_ - (ProgramLength(text) - selected));
}

// With a selection, one protected character anywhere in it refuses the whole edit.
bool ProgramRichText::selectionTouchesProtected(bool backwards) const
{
    const QTextCursor cursor = textCursor();
    const QTextDocument& text = *document();
    if (cursor.hasSelection()) {
        for (int at = cursor.selectionStart(); at < cursor.selectionEnd(); ++at)
            if (isProtectedAt(text, at)) return true;
        return false;
    }
    const int at = cursor.position();
    // Typing inside a protected run (between two protected characters)
    // changes it; typing at its edge adds beside it.
    if (backwards) return at > 0 && isProtectedAt(text, at - 1);
    // Example: protected "AB" at 0–1 with the caret at 1 gives true at 1 and at 0, so it is
    // refused. With the caret at 2, position 2 is not protected, so typing goes after the run.
    return isProtectedAt(text, at) && at > 0 && isProtectedAt(text, at - 1);
}

// Read-only boxes and keys that change no text go straight to QTextEdit.
void ProgramRichText::keyPressEvent(QKeyEvent* event)
{
    if (editsText(event) && !isReadOnly()) {
        const bool forwardDelete = event->key() == Qt::Key_Delete || event->matches(QKeySequence::DeleteEndOfWord);
        const bool backDelete = event->key() == Qt::Key_Backspace || event->matches(QKeySequence::DeleteStartOfWord);
        bool refused = false;
        // A selection, or an edit that is not a deletion, uses the selection test. A caret-only
        // Delete checks the character after the caret, and a caret-only Backspace checks the one
        // before it.
        if (textCursor().hasSelection() || (!forwardDelete && !backDelete))
            refused = selectionTouchesProtected();
        else if (forwardDelete)
            refused = isProtectedAt(*document(), textCursor().position());
        else
            refused = selectionTouchesProtected(true);
        // Accepting the event stops it from travelling on to the parent widget.
        if (refused || KeyOverflowsRoom(*event, room())) {
            event->accept();
            return;
        }
    }
    QTextEdit::keyPressEvent(event);
}

void ProgramRichText::inputMethodEvent(QInputMethodEvent* event)
{
    // The event is rebuilt with only its preedit and attributes, so the composition still shows
    // but nothing is committed over protected text.
    if (!event->commitString().isEmpty() && selectionTouchesProtected()) {
        QInputMethodEvent kept(event->preeditString(), event->attributes());
        QTextEdit::inputMethodEvent(&kept);
        return;
    }
    const int space = room();
    // A room of -1 means no limit. Otherwise the commit is cut to fit, and its replacement range
    // is kept.
    if (space >= 0 && ProgramLength(event->commitString()) > space) {
        QInputMethodEvent cut(event->preeditString(), event->attributes());
        cut.setCommitString(
            FittingBoxText(event->commitString(), space), event->replacementStart(), event->replacementLength());
        QTextEdit::inputMethodEvent(&cut);
        return;
    }
    QTextEdit::inputMethodEvent(event);
}

// What is pasted or dropped comes as plain text, fitting the limit, and
// never over protected text.
void ProgramRichText::insertFromMimeData(const QMimeData* source)
{
    // Only the source's text is taken; any rich content in it is ignored.
    if (!source->hasText() || selectionTouchesProtected()) return;
    insertPlainText(FittingBoxText(source->text(), room()));
}

void ProgramRichText::setColoursAddresses(bool on)
{
    // Marking runs at once, so switching off removes the links already shown.
    addresses_ = on;
    markAddresses();
}

void ProgramRichText::markAddresses()
{
    static const QRegularExpression address(QStringLiteral(
        "(?:https?://|ftp://|www\\.)[^\\s「」（）()<>\"]+|[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,}"));
    QTextCursor cursor(document());
    // The stripping and the re-marking make a single undo step.
    cursor.beginEditBlock();
    // Links made before are plain text again.
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Only fragments this method tagged are cleared, so underlining set elsewhere stays.
            if (!fragment.charFormat().boolProperty(AddressLinkProperty)) continue;
            QTextCursor link(document());
            link.setPosition(fragment.position());
            link.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            QTextCharFormat plain;
            plain.setAnchor(false);
            plain.setAnchorHref(QString());
            plain.setFontUnderline(false);
            plain.clearForeground();
            plain.setProperty(AddressLinkProperty, false);
            link.mergeCharFormat(plain);
        }
    if (addresses_) {
        // Match offsets in toPlainText are used as document positions; plain text holds one
        // character per document position, paragraph breaks included.
        const QString text = toPlainText();
        for (auto match = address.globalMatch(text); match.hasNext();) {
            const QRegularExpressionMatch found = match.next();
            QTextCursor link(document());
            link.setPosition(int(found.capturedStart()));
            link.setPosition(int(found.capturedEnd()), QTextCursor::KeepAnchor);
            QTextCharFormat format;
            format.setAnchor(true);
            format.setAnchorHref(found.captured());
            format.setFontUnderline(true);
            format.setForeground(palette().link());
            // The tag is what lets the next run find and undo this link.
            format.setProperty(AddressLinkProperty, true);
            link.mergeCharFormat(format);
        }
    }
    cursor.endEditBlock();
}

}  // namespace qoz::objects
