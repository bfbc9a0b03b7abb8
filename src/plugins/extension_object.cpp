#include "plugins/extension_object.h"

#include "plugins/plugin_names.h"

namespace qoz::plugins {

bool ExtensionObject::RunCmd(const QString& verb, const QString& argument)
{
    return inner_ ? inner_->RunCmd(verb, argument) : true;
}

bool ExtensionObject::SetData(const QString& item, const QString& value, double number, const QString& plain)
{
    if (item == ProgramItem) {
        // A plug-in that cannot be made leaves the holder as it was.
        if (auto made = maker_(value)) {
            made->SetData(ObjectNameItem.toString(), name_, 0, name_);
            inner_ = std::move(made);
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

}  // namespace qoz::plugins
