/*
 * Applies window kinds and initial states through Qt window flags and window state.
 * ChangeWindowFlags is the step every flag change here goes through, and ApplyWindowKind builds on
 * it and records kindNumber. ApplyInitialState acts on the stored initialState.
 */
#include "objects/window_styles.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace qoz::objects {

void ChangeWindowFlags(ProgramObject& window, Qt::WindowFlags flags)
{
    QWidget* widget = window.widget;
    // Equal flags return early, so a no-op does not make the window anew.
    if (widget->windowFlags() == flags) return;
    const bool visible = widget->isVisible();
    const QRect geometry = widget->geometry();
    widget->setWindowFlags(flags);
    // The old geometry is put back because making the window anew may move it.
    widget->setGeometry(geometry);
    if (visible) widget->show();
}

void ApplyWindowKind(ProgramObject& window, int kind)
{
    const WindowKind* row = WindowKindOfNumber(kind);
    if (!row) return;
    QWidget* widget = window.widget;
    const QSize client = widget->size();
    Qt::WindowFlags flags = row->frame.flags;
    // The kind's flags replace every flag, so the program's stay-on-top choice is reapplied.
    if (window.window) flags.setFlag(Qt::WindowStaysOnTopHint, window.window->topMost);
    ChangeWindowFlags(window, flags);
    if (row->frame.fixedSize) {
        widget->setFixedSize(client);
    } else {
        // Clears limits a fixed-size kind left behind.
        widget->setMinimumSize(0, 0);
        widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        widget->resize(client);
    }
    if (row->frame.maximised) widget->setWindowState(Qt::WindowMaximized);
    if (window.window) window.window->kindNumber = kind;
}

void ApplyInitialState(ProgramObject& window)
{
    if (!window.window) return;
    QWidget* widget = window.widget;
    switch (window.window->initialState) {
    case 1:
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            const QSize outer = widget->frameGeometry().size();
            // For example, an available area of 1920×1040 at 0,0 and an outer size of 800×600 move
            // the window to 560,220.
            widget->move(area.x() + (area.width() - outer.width()) / 2,
                         area.y() + (area.height() - outer.height()) / 2);
        }
        break;
    case 2:
        widget->setWindowState(Qt::WindowMaximized);
        break;
    case 3:
        widget->setWindowState(Qt::WindowMinimized);
        break;
    // Any other number leaves the window where it was placed.
    default:
        break;
    }
}

}  // namespace qoz::objects
