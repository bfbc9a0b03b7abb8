#pragma once

#include "platform/platform.h"

namespace qoz::ui {

// Real windows: message boxes are QMessageBox dialogs, input boxes
// QInputDialog.
class WidgetsPlatform : public platform::Platform {
public:
    int messageBox(const QString& text, const QString& caption, int style, platform::BoxSource source) override;
    bool inputBox(const QString& prompt, const QString& title, QString& text) override;
    void processEvents() override;
    void waitForEvents(int milliseconds) override;
    bool hasEventSources() override;
    bool isConsole() const override { return false; }
};

}  // namespace qoz::ui
