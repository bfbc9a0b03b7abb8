/*
 * Implements the timer, the scroll bar with a program range, the two length-limited text boxes and
 * the grouping of option buttons. In both text boxes, room() measures what still fits once the
 * selection is replaced. Keys, the input method, paste and drop each check it first and then cut
 * or refuse the user's text.
 */
#include "objects/simple_controls.h"

#include "objects/line_breaks.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

#include <limits>

namespace qoz::objects {

ProgramTimer::ProgramTimer(QWidget* window) : QWidget(window)
{
    QWidget::setVisible(false);
}

void ProgramTimer::setInterval(int milliseconds)
{
    interval_ = milliseconds;
    apply();
}

void ProgramTimer::switchOn(bool on)
{
    on_ = on;
    apply();
}

void ProgramTimer::apply()
{
    // QTimer::start restarts a running timer, so a new interval takes effect at once. A new timer
    // is switched on, so setting an interval alone starts it.
    if (on_ && interval_ > 0)
        ticks_.start(interval_);
    else
        ticks_.stop();
}

ProgramScrollBar::ProgramScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {}

void ProgramScrollBar::setProgramRange(int minimum, int maximum)
{
    minimum_ = minimum;
    maximum_ = maximum;
    // The end the program called the minimum stays where a minimum goes
    // (the top, the left); Qt clamps the value into the new range.
    const bool backwards = maximum < minimum;
    // Example: minimum 10 and maximum 0 give Qt the range 0 to 10, turned round so that 10 sits at
    // the top or left; the keys and the wheel run the other way too.
    setInvertedAppearance(backwards);
    setInvertedControls(backwards);
    setRange(std::min(minimum, maximum), std::max(minimum, maximum));
}

ProgramLineEdit::ProgramLineEdit(QWidget* parent) : QLineEdit(parent)
{
    // Lifts QLineEdit's default limit of 32767 characters, which would cut the program's text;
    // limit_ is checked by hand instead.
    setMaxLength(std::numeric_limits<int>::max());
}

int ProgramLineEdit::room() const
{
    if (limit_ <= 0) return -1;
    const int selected = hasSelectedText() ? int(selectedText().size()) : 0;
    // Example: limit 10 and a text of 8 with 3 selected give 10 - (8 - 3) = 5. A program text
    // longer than the limit gives 0, not a negative number.
    return std::max(0, limit_ - (int(text().size()) - selected));
}

void ProgramLineEdit::insertFitting(const QString& text)
{
    const int space = room();
    insert(space < 0 ? text : text.left(space));
}

void ProgramLineEdit::keyPressEvent(QKeyEvent* event)
{
    if (limit_ > 0 && event->matches(QKeySequence::Paste)) {
        if (!isReadOnly()) insertFitting(QApplication::clipboard()->text());
        event->accept();
        return;
    }
    const QString typed = event->text();
    // Printable text longer than the room is swallowed whole. Keys with no printable text, such as
    // Backspace or the arrows, always pass.
    if (limit_ > 0 && !typed.isEmpty() && typed.at(0).isPrint() && int(typed.size()) > room()) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void ProgramLineEdit::inputMethodEvent(QInputMethodEvent* event)
{
    const int space = room();
    // The commit string is cut to the room; the preedit, its attributes and the replacement range
    // are kept.
    if (space >= 0 && event->commitString().size() > space) {
        QInputMethodEvent cut(event->preeditString(), event->attributes());
        cut.setCommitString(event->commitString().left(space), event->replacementStart(), event->replacementLength());
        QLineEdit::inputMethodEvent(&cut);
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

// A drop that does not fit is refused whole.
void ProgramLineEdit::dropEvent(QDropEvent* event)
{
    const int space = room();
    if (space >= 0 && event->mimeData()->hasText() && event->mimeData()->text().size() > space) {
        event->ignore();
        return;
    }
    QLineEdit::dropEvent(event);
}

// The menu's paste takes what fits, as Ctrl+V does.
void ProgramLineEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    // The menu deletes itself once closed, because popup() returns at once.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The paste action, found by its object name, loses its standard connection to this box and
    // inserts only what fits. Without a limit it is left alone.
    if (QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste")); paste && limit_ > 0) {
        disconnect(paste, &QAction::triggered, this, nullptr);
        connect(paste, &QAction::triggered, this, [this] { insertFitting(QApplication::clipboard()->text()); });
    }
    menu->popup(event->globalPos());
}

ProgramTextArea::ProgramTextArea(QWidget* parent) : QPlainTextEdit(parent) {}

int ProgramTextArea::room() const
{
    if (limit_ <= 0) return -1;
    const QString text = toPlainText();
    const QTextCursor cursor = textCursor();
    // The selection is measured in program positions, so a selected line break counts as two.
    const int selected = ProgramPosition(text, cursor.selectionEnd()) - ProgramPosition(text, cursor.selectionStart());
    return std::max(0, limit_ - (ProgramLength(text) - selected));
}

bool KeyOverflowsRoom(const QKeyEvent& event, int room)
{
    if (room < 0) return false;
    const bool isBreak = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    const QString typed = event.text();
    const bool printable = !typed.isEmpty() && typed.at(0).isPrint();
    // Example: with room 1, Enter needs 2 and is swallowed, while a letter needs 1 and passes.
    // Other keys count 0 and never overflow.
    return (isBreak ? 2 : printable ? int(typed.size()) : 0) > room;
}

void ProgramTextArea::keyPressEvent(QKeyEvent* event)
{
    if (KeyOverflowsRoom(*event, room())) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void ProgramTextArea::inputMethodEvent(QInputMethodEvent* event)
{
    const int space = room();
    if (space >= 0 && ProgramLength(event->commitString()) > space) {
        QInputMethodEvent cut(event->preeditString(), event->attributes());
        cut.setCommitString(
            FittingBoxText(event->commitString(), space), event->replacementStart(), event->replacementLength());
        QPlainTextEdit::inputMethodEvent(&cut);
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void ProgramTextArea::insertFromMimeData(const QMimeData* source)
{
    const int space = room();
    // Both paste and drop arrive here. Unlike in the single-line box, a drop is cut to fit rather
    // than refused.
    if (space >= 0 && source->hasText()) {
        insertPlainText(FittingBoxText(source->text(), space));
        return;
    }
    QPlainTextEdit::insertFromMimeData(source);
}

void JoinContainerGroup(QRadioButton* option)
{
    static const QString GroupName = QStringLiteral("qozOptionGroup");
    QWidget* container = option->parentWidget();
    QButtonGroup* group = nullptr;
    // Only a direct child of the container with this name counts as its group.
    if (container) group = container->findChild<QButtonGroup*>(GroupName, Qt::FindDirectChildrenOnly);
    if (option->group() == group && group) return;
    if (option->group()) option->group()->removeButton(option);
    if (!container) return;
    // The container's first option creates the group. The container owns it, so the group goes
    // with the container.
    if (!group) {
        group = new QButtonGroup(container);
        group->setObjectName(GroupName);
    }
    group->addButton(option);
}

void SetOptionChecked(QRadioButton* option, bool checked)
{
    QButtonGroup* group = option->group();
    if (checked || !group) {
        option->setChecked(checked);
        return;
    }
    group->setExclusive(false);
    option->setChecked(false);
    group->setExclusive(true);
}

}  // namespace qoz::objects
