#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace qoz::ui {

// What only the X server knows about the desktop: the keys held down and the
// windows of other applications, asked over Qt's own connection to it.
class X11Desktop {
public:
    // The desktop of the X server Qt is connected to; nullptr when Qt runs on
    // another platform (offscreen, Wayland).
    static std::unique_ptr<X11Desktop> forApplication();
    ~X11Desktop();
    X11Desktop(const X11Desktop&) = delete;
    X11Desktop& operator=(const X11Desktop&) = delete;

    bool isKeyDown(int keyNumber);
    // Whether the lock of a key (a keysym: Caps_Lock, Num_Lock, Scroll_Lock)
    // is on: the modifier it is bound to is in the keyboard's state.
    // nullopt when the key is bound to no modifier.
    std::optional<bool> isLocked(quint32 keysym);
    // The title of the window the window manager names active (empty when it
    // names none); nullopt when no window manager publishes it.
    std::optional<QString> activeWindowTitle();
    // The window the window manager names active (0 for none); nullopt when
    // no window manager publishes it.
    std::optional<quint32> activeWindow();
    // The titles of the window manager's client windows that are shown, not
    // minimised and owned by no other window, in its order; nullopt when no
    // window manager publishes its clients.
    std::optional<QStringList> windowTitles();

    // A top-level window of an application, as the window manager lists it.
    struct ClientWindow {
        quint32 id = 0;
        QString title;
        qint64 processId = 0;  // 0 when the window does not say
        bool minimised = false;
    };
    // The window manager's client windows that are mapped or minimised and
    // owned by no other window (the ones that can be activated), in its
    // order; nullopt when no window manager publishes its clients.
    std::optional<std::vector<ClientWindow>> clientWindows();

private:
    struct Server;
    explicit X11Desktop(std::unique_ptr<Server> server);
    std::unique_ptr<Server> server_;
};

}  // namespace qoz::ui
