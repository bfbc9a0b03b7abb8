#include "objects/program_window.h"

#include "objects/button_keys.h"
#include "objects/object_kinds.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPalette>
#include <QPushButton>

namespace qoz::objects {

ProgramWindow::ProgramWindow() : QWidget(nullptr)
{
    setWindowTitle(WindowCaption.toString());
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);
    resize(WindowClientSize);
}

void ProgramWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (closed_) closed_();
}

void ProgramWindow::keyPressEvent(QKeyEvent* event)
{
    QPushButton* button = nullptr;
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
    event->accept();
    button->click();
}

}  // namespace qoz::objects
