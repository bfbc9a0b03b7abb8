/*
 * Implements the program's top-level window, a white widget whose client area is painted from its
 * DrawingSurface and whose callback hears of every close. closeByProgram marks a close as the
 * program's only for the span of the synchronous close(), so a close handler can ask
 * closingByProgram during it. Tab moves through the program's tab order before Qt's own.
 * Unmodified Enter, Return and Escape click the window's default or cancel button.
 */
#include "objects/program_window.h"

#include "objects/button_keys.h"
#include "objects/object_kinds.h"
#include "objects/tab_order.h"

#include <QCloseEvent>
#include <QPainter>
#include <QKeyEvent>
#include <QPalette>
#include <QPushButton>

namespace qoz::objects {

ProgramWindow::ProgramWindow() : QWidget(nullptr), surface_(*this, WindowClientSize, Qt::white)
{
    setWindowTitle(WindowCaption.toString());
    // The controls on the window take its colours from the palette; the
    // window itself paints only its image.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(WindowClientSize);
}

void ProgramWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (closed_) closed_();
}

void ProgramWindow::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    surface_.paint(painter, event->rect());
}

void ProgramWindow::resizeEvent(QResizeEvent* event)
{
    surface_.resized();
    QWidget::resizeEvent(event);
}

}  // namespace qoz::objects

namespace qoz::objects {

void ProgramWindow::closeByProgram()
{
    closingByProgram_ = true;
    close();
    closingByProgram_ = false;
}

bool ProgramWindow::focusNextPrevChild(bool next)
{
    return FocusNextInTabOrder(this, next) || QWidget::focusNextPrevChild(next);
}

void ProgramWindow::keyPressEvent(QKeyEvent* event)
{
    QPushButton* button = nullptr;
    // The keypad flag is the only modifier masked out, so keypad Enter counts while Shift+Enter
    // passes through.
    if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            button = EnterButtonOf(this);
        else if (event->key() == Qt::Key_Escape)
            button = CancelButtonOf(this);
    }
    if (!button) {
        QWidget::keyPressEvent(event);
        return;
    }
    // A key that found a button is accepted here and never reaches QWidget's handler.
    event->accept();
    button->click();
}

}  // namespace qoz::objects
