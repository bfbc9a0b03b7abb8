/*
 * Forwards every plug-in call to the object a holder was filled with, and answers as unhandled
 * while it is empty. Two properties replace that object with a made plug-in or control.
 */
#include "plugins/extension_object.h"

#include "plugins/plugin_names.h"

namespace qoz::plugins {

bool ExtensionObject::RunCmd(const QString& verb, const QString& argument)
{
    return inner_ ? inner_->RunCmd(verb, argument) : true;
}

bool ExtensionObject::SetData(const QString& item, const QString& value, double number, const QString& plain)
{
    // A plug-in that cannot be made leaves the holder as it was.
    if (item == ProgramItem) {
        if (auto made = maker_(value)) {
            // The new object is given the holder's name before it replaces the old one, which is
            // destroyed then.
            made->SetData(ObjectNameItem.toString(), name_, 0, name_);
            inner_ = std::move(made);
            // A plug-in made by identifier draws in no picture box, so the host of any control
            // held before is dropped.
            host_ = 0;
        }
        // Both properties count as handled, even when making fails.
        return false;
    }
    if (item == ControlItem) {
        objects::ObjectId host = 0;
        if (auto made = controlMaker_(value, host)) {
            made->SetData(ObjectNameItem.toString(), name_, 0, name_);
            inner_ = std::move(made);
            host_ = host;
        }
        return false;
    }
    return inner_ ? inner_->SetData(item, value, number, plain) : true;
}

std::optional<QString> ExtensionObject::GetData(const QString& item)
{
    return inner_ ? inner_->GetData(item) : std::nullopt;
}

std::optional<QString> ExtensionObject::RunFunc(const QString& name, const QString& parameters)
{
    return inner_ ? inner_->RunFunc(name, parameters) : std::nullopt;
}

void ExtensionObject::Refresh()
{
    if (inner_) inner_->Refresh();
}

}  // namespace qoz::plugins
