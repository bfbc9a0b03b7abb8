#include "objects/window_styles.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace qoz::objects {

void ChangeWindowFlags(ProgramObject& window, Qt::WindowFlags flags)
{
    QWidget* widget = window.widget;
    if (widget->windowFlags() == flags) return;
    const bool visible = widget->isVisible();
    const QRect geometry = widget->geometry();
    widget->setWindowFlags(flags);
    widget->setGeometry(geometry);
    if (visible) widget->show();
}

void ApplyWindowKind(ProgramObject& window, int kind)
{
    if (kind < 0 || kind >= int(WindowKindWords.size())) return;
    QWidget* widget = window.widget;
    const QSize client = widget->size();
    // The decorations are chosen one by one, so that the window manager
    // leaves off the buttons a kind has not.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
    bool fixedSize = false;
    switch (kind) {
    case 1:
        flags.setFlag(Qt::WindowMaximizeButtonHint, false);
        fixedSize = true;
        break;
    case 2:
    case 5:
        flags = Qt::Window | Qt::FramelessWindowHint;
        break;
    case 3:
    case 4:
        flags = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                Qt::WindowCloseButtonHint;
        fixedSize = kind == 4;
        break;
    default:
        break;
    }
    if (window.window) flags.setFlag(Qt::WindowStaysOnTopHint, window.window->topMost);
    ChangeWindowFlags(window, flags);
    if (fixedSize) {
        widget->setFixedSize(client);
    } else {
        widget->setMinimumSize(0, 0);
        widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        widget->resize(client);
    }
    if (kind == 5) widget->setWindowState(Qt::WindowMaximized);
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
    default:
        break;
    }
}

}  // namespace qoz::objects
