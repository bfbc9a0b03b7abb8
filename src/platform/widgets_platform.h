#pragma once

#include "platform/platform.h"

namespace qoz::platform {

// Real windows: message boxes are QMessageBox dialogs.
class WidgetsPlatform : public Platform {
public:
    int messageBox(const QString& text, const QString& caption, int style, BoxSource source) override;
    void processEvents() override;
    void waitForEvents(int milliseconds) override;
    bool hasEventSources() override;
    bool isConsole() const override { return false; }
};

}  // namespace qoz::platform
