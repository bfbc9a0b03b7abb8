#pragma once

#include "interpreter/extensions.h"

namespace qoz::ui {

// The desktop as Qt's GUI side sees it: the application's clipboard, the
// primary screen, the pointer, the installed fonts and the desktop's programs
// for documents. What Qt cannot tell (keys held down, other applications'
// windows) is asked of the X server where there is one.
class DesktopServices : public interpreter::DesktopAccess {
public:
    QString clipboardText() override;
    void setClipboardText(const QString& text) override;
    bool openDocument(const QString& path, const QString& verb) override;
    QSize screenSize() override;
    QPoint pointerPosition() override;
    bool isKeyDown(int keyNumber) override;
    QString activeWindowTitle() override;
    QStringList windowTitles() override;
    QStringList fontFamilies() override;
};

}  // namespace qoz::ui
