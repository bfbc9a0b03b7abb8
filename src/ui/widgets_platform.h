#pragma once

#include "platform/platform.h"

namespace qoz::ui {

// Real windows: message boxes are QMessageBox dialogs.
class WidgetsPlatform : public platform::Platform {
public:
    int messageBox(const QString& text, const QString& caption, int style, platform::BoxSource source) override;
    void processEvents() override;
    void waitForEvents(int milliseconds) override;
    bool hasEventSources() override;
    bool isConsole() const override { return false; }
};

}  // namespace qoz::ui
