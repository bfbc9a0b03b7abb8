/*
 * Adapts a control to the plug-in object calls and owns it. The control's answers mean true when
 * handled, while the run time's mean true when left unhandled, so every answer is inverted.
 */
#pragma once

#include "interpreter/extensions.h"
#include "qozlet/control_plugin.h"

#include <memory>

// A control of a control plug-in, seen through the interface every plug-in
// object offers the run time.
namespace qoz::plugins {

class ControlPlugin : public interpreter::PluginObject {
public:
    // Takes ownership of the control, which must not be null, since every call dereferences it.
    explicit ControlPlugin(qozlet::Control* control) : control_(control) {}

    bool RunCmd(const QString& verb, const QString& argument) override
    {
        const bool handled = control_->runCommand(verb, argument);
        // The control is refreshed after every command, handled or not, so any change it made
        // shows at once.
        control_->refresh();
        return !handled;
    }
    bool SetData(const QString& item, const QString& value, double number, const QString& plain) override
    {
        return !control_->setData(item, value, number, plain);
    }
    std::optional<QString> GetData(const QString& item) override
    {
        QString out;
        return control_->getData(item, out) ? std::optional<QString>(out) : std::nullopt;
    }
    std::optional<QString> RunFunc(const QString& name, const QString& parameters) override
    {
        QString out;
        return control_->runFunc(name, parameters, out) ? std::optional<QString>(out) : std::nullopt;
    }
    void Refresh() override { control_->refresh(); }

private:
    std::unique_ptr<qozlet::Control> control_;
};

}  // namespace qoz::plugins
