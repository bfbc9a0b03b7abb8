#include "objects/program_window.h"

#include "objects/object_kinds.h"
#include "objects/tab_order.h"

#include <QCloseEvent>
#include <QPalette>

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

}  // namespace qoz::objects
