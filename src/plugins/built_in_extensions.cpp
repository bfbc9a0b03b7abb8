#include "plugins/built_in_extensions.h"

namespace qoz::plugins {

namespace {

using Factory = std::unique_ptr<interpreter::PluginObject> (*)(PluginHost& host);

struct BuiltInExtensionRow {
    QStringView identifier;
    Factory make;
};

constexpr BuiltInExtensionRow BuiltInExtensionRows[] = {
    {u"", nullptr},
};

}  // namespace

std::unique_ptr<interpreter::PluginObject> MakeBuiltInExtension(const QString& identifier, PluginHost& host)
{
    for (const BuiltInExtensionRow& row : BuiltInExtensionRows)
        if (row.make && identifier.compare(row.identifier, Qt::CaseInsensitive) == 0) return row.make(host);
    return nullptr;
}

}  // namespace qoz::plugins
