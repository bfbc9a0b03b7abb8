#pragma once

#include "interpreter/extensions.h"
#include "objects/bar_widgets.h"

#include <QStringList>

#include <memory>

class QWidget;

namespace qoz::ui {

class X11Desktop;
class XdoKeyboard;

// The window a title names among `titles`: the same title first, else the
// first that begins with it, letter case not minded; -1 when none does or the
// title is empty.
qsizetype ChooseWindowTitle(const QStringList& titles, const QString& title);

// The desktop as Qt's GUI side sees it: the application's clipboard, the
// primary screen, the pointer, the installed fonts and the desktop's programs
// for documents. What Qt cannot tell (keys held down, other applications'
// windows) is asked of the X server where there is one.
class DesktopServices : public interpreter::DesktopAccess {
public:
    // In console mode other applications are never reached: keystrokes and
    // activation stay among the program's own windows.
    explicit DesktopServices(bool console = false);
    ~DesktopServices() override;
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    QString clipboardText() override;
    void setClipboardText(const QString& text) override;
    bool openDocument(const QString& path, const QString& verb) override;
    QSize screenSize() override;
    QPoint pointerPosition() override;
    bool isKeyDown(int keyNumber) override;
    QString activeWindowTitle() override;
    QStringList windowTitles() override;
    QStringList fontFamilies() override;
    bool activateWindowTitled(const QString& title) override;
    bool activateProcess(qint64 processId) override;
    bool sendKeys(const QString& keys) override;

    // Whether a key's lock is on, as far as the X server tells: Caps, Num
    // and Scroll Lock when a modifier carries them; the insert mode and the
    // kana lock are no state of the desktop's, and nothing is known off X11.
    std::optional<bool> isLocked(objects::LockKey key);

    // The longest active window title a program gets.
    static constexpr int ActiveTitleLength = 255;

private:
    // The X server's desktop, looked for on first use; nullptr off X11.
    X11Desktop* x11();
    // The keyboard of the X server for other applications; nullptr off X11
    // and in console mode.
    XdoKeyboard* keyboard();
    // Activates one of the application's own windows.
    static void activateOwn(QWidget* window);
    // Activates a window the window manager lists: through Qt when it is the
    // application's own.
    bool activateClient(quint32 window);

    bool console_;
    std::unique_ptr<X11Desktop> x11_;
    bool x11Looked_ = false;
    std::unique_ptr<XdoKeyboard> keyboard_;
    bool keyboardLooked_ = false;
};

}  // namespace qoz::ui
