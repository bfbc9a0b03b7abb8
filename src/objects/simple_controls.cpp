#include "objects/simple_controls.h"

#include "objects/line_breaks.h"

#include <QButtonGroup>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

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
    setInvertedAppearance(backwards);
    setInvertedControls(backwards);
    setRange(std::min(minimum, maximum), std::max(minimum, maximum));
}

ProgramTextArea::ProgramTextArea(QWidget* parent) : QPlainTextEdit(parent) {}

int ProgramTextArea::room() const
{
    if (limit_ <= 0) return -1;
    const QString text = toPlainText();
    const QTextCursor cursor = textCursor();
    const int selected = ProgramPosition(text, cursor.selectionEnd()) - ProgramPosition(text, cursor.selectionStart());
    return std::max(0, limit_ - (ProgramLength(text) - selected));
}

void ProgramTextArea::keyPressEvent(QKeyEvent* event)
{
    const int space = room();
    if (space >= 0) {
        const bool isBreak = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        const QString typed = event->text();
        const bool printable = !typed.isEmpty() && typed.at(0).isPrint();
        const int needed = isBreak ? 2 : printable ? int(typed.size()) : 0;
        if (needed > space) {
            event->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void ProgramTextArea::inputMethodEvent(QInputMethodEvent* event)
{
    const int space = room();
    if (space >= 0 && ProgramLength(event->commitString()) > space) {
        QInputMethodEvent cut(event->preeditString(), event->attributes());
        cut.setCommitString(FittingBoxText(event->commitString(), space), event->replacementStart(),
                            event->replacementLength());
        QPlainTextEdit::inputMethodEvent(&cut);
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void ProgramTextArea::insertFromMimeData(const QMimeData* source)
{
    const int space = room();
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
    if (container)
        group = container->findChild<QButtonGroup*>(GroupName, Qt::FindDirectChildrenOnly);
    if (option->group() == group && group) return;
    if (option->group()) option->group()->removeButton(option);
    if (!container) return;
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
