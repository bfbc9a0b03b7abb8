#pragma once

#include "platform/platform.h"

#include <QString>

#include <functional>
#include <memory>

namespace qoz::app {

// The platform of a debugged run: every message also becomes an output
// event of the debugger (nothing but the protocol may reach standard
// output). Without windows a box takes its default button and an input box
// is cancelled; with windows the boxes are shown as in any run. An error
// message stops the run first (`onError`), so the editor shows where it was.
class DapPlatform : public platform::Platform {
public:
    using Output = std::function<void(const QString& category, const QString& text)>;
    DapPlatform(std::unique_ptr<platform::Platform> inner, Output output, std::function<void(const QString&)> onError);

    int messageBox(const QString& text, const QString& caption, int style, platform::BoxSource source) override;
    bool inputBox(const QString& prompt, const QString& title, QString& text) override;
    void processEvents() override { inner_->processEvents(); }
    void waitForEvents(int milliseconds) override { inner_->waitForEvents(milliseconds); }
    bool hasEventSources() override { return inner_->hasEventSources(); }
    bool isConsole() const override { return inner_->isConsole(); }

    // A stop of the run closes the boxes it has open and takes every box
    // after it as answered by its default button, until the next run.
    void closeBoxes();
    void openBoxes() { closing_ = false; }

private:
    bool closing_ = false;
    std::unique_ptr<platform::Platform> inner_;
    Output output_;
    std::function<void(const QString&)> onError_;
};

}  // namespace qoz::app
