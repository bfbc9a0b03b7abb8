/*
 * Makes the run time's own extension objects from a fixed table of identifiers and factory
 * functions.
 */
#include "plugins/built_in_extensions.h"

#include "plugins/extension_objects.h"

namespace qoz::plugins {

namespace {

using Factory = std::unique_ptr<interpreter::PluginObject> (*)(PluginHost& host);

struct BuiltInExtensionRow {
    QStringView identifier;
    Factory make;
};

constexpr BuiltInExtensionRow BuiltInExtensionRows[] = {
    {u"QozExtra.File", &MakeFileInformation},
    {u"QozExtra.InfoCPU", &MakeCpuInformation},
    {u"QozExtra.InfoMemory", &MakeMemoryInformation},
    {u"QozExtra.Mouse", &MakeMouseCursor},
    {u"QozExtra.Binary", &MakeByteBuffer},
    {u"QozExtra.FTP", &MakeFtpObject},
};

}  // namespace

std::unique_ptr<interpreter::PluginObject> MakeBuiltInExtension(const QString& identifier, PluginHost& host)
{
    // Identifiers compare without regard to letter case, so qozextra.file makes the same object as
    // QozExtra.File, and a row without a factory is skipped.
    for (const BuiltInExtensionRow& row : BuiltInExtensionRows)
        if (row.make && identifier.compare(row.identifier, Qt::CaseInsensitive) == 0) return row.make(host);
    // Callers take nullptr as an identifier this table does not know.
    return nullptr;
}

}  // namespace qoz::plugins
