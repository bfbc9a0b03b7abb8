/*
 * Forwards each call of the plug-in object interface to the matching entry in the library's table,
 * passing the plug-in's own object and UTF-8 copies of the texts. A zero answer means handled:
 * commands and settings then return false, and reads return the text. Any other answer, or an
 * entry the table leaves out, gives true for commands and settings and nothing for reads. The
 * destructor hands the object back to the table's destroy.
 */
#include "plugins/library_plugin.h"

namespace qoz::plugins {

namespace {

constexpr int Handled = 0;

// A text a plug-in handed back; a plug-in that answered "handled" without
// one answered the empty text.
QString fromPlugin(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

}  // namespace

LibraryPlugin::~LibraryPlugin()
{
    if (table_.destroy) table_.destroy(object_);
}

bool LibraryPlugin::RunCmd(const QString& verb, const QString& argument)
{
    if (!table_.run_cmd) return true;
    // The UTF-8 temporaries last until the end of this statement, so the plug-in may use the
    // pointers only during the call.
    return table_.run_cmd(object_, verb.toUtf8().constData(), argument.toUtf8().constData()) != Handled;
}

bool LibraryPlugin::SetData(const QString& item, const QString& value, double number, const QString& plain)
{
    if (!table_.set_data) return true;
    return table_.set_data(
               object_, item.toUtf8().constData(), value.toUtf8().constData(), number, plain.toUtf8().constData())
           != Handled;
}

std::optional<QString> LibraryPlugin::GetData(const QString& item)
{
    if (!table_.get_data) return std::nullopt;
    const char* out = nullptr;
    // A handled read that left out null gives the empty text through fromPlugin.
    if (table_.get_data(object_, item.toUtf8().constData(), &out) != Handled) return std::nullopt;
    return fromPlugin(out);
}

std::optional<QString> LibraryPlugin::RunFunc(const QString& name, const QString& parameters)
{
    if (!table_.run_func) return std::nullopt;
    const char* out = nullptr;
    if (table_.run_func(object_, name.toUtf8().constData(), parameters.toUtf8().constData(), &out) != Handled)
        return std::nullopt;
    return fromPlugin(out);
}

}  // namespace qoz::plugins
