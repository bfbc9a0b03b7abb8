#pragma once

#include "interpreter/extensions.h"

#include <memory>

namespace qoz::ui {

class X11Desktop;

// The desktop as Qt's GUI side sees it: the application's clipboard, the
// primary screen, the pointer, the installed fonts and the desktop's programs
// for documents. What Qt cannot tell (keys held down, other applications'
// windows) is asked of the X server where there is one.
class DesktopServices : public interpreter::DesktopAccess {
public:
    DesktopServices();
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

    // The longest active window title a program gets.
    static constexpr int ActiveTitleLength = 255;

private:
    // The X server's desktop, looked for on first use; nullptr off X11.
    X11Desktop* x11();

    std::unique_ptr<X11Desktop> x11_;
    bool x11Looked_ = false;
};

}  // namespace qoz::ui
