#include "plugins/plugin_making.h"

#include "interpreter/handler.h"
#include "interpreter/message_reporting.h"
#include "objects/extension_table.h"
#include "platform/message_box_style.h"
#include "plugins/built_in_extensions.h"
#include "plugins/library_plugin.h"
#include "plugins/plugin_files.h"
#include "plugins/plugin_library.h"

#include <QFileInfo>

namespace qoz::plugins {

using interpreter::ReportError;
using runtime::Message;

namespace {

PluginPlaces placesOf(interpreter::HandlerContext& context)
{
    const QString main = context.launch().MainFileName;
    const QString folder = main.isEmpty() ? context.launch().workingFolder : QFileInfo(main).absolutePath();
    return PlacesOf(folder, context.launch().extractedFiles.paths);
}

}  // namespace

std::unique_ptr<interpreter::PluginObject> MakePluginObject(interpreter::HandlerContext& context,
                                                           const QString& identifier, PluginHost& host, bool quiet)
{
    const auto report = [&context, quiet](Message message, const QString& about) {
        if (!quiet) ReportError(context, message, platform::IconError, about);
    };
    if (auto builtIn = MakeBuiltInExtension(identifier, host)) return builtIn;
    const PluginPlaces places = placesOf(context);
    QString path;
    QString className;
    QString project;
    if (objects::ExtensionTable::namesClassInFile(identifier)) {
        className = objects::ExtensionTable::className(identifier);
        project = objects::ExtensionTable::fileName(identifier);
        path = NamedLibrary(project, places);
        if (!QFileInfo(path).isFile()) path.clear();
    } else {
        project = identifier.section(u'.', 0, 0);
        className = identifier.section(u'.', 1);
        path = FindProjectLibrary(project, places);
    }
    if (path.isEmpty()) {
        report(Message::PluginNotFound, project);
        return nullptr;
    }
    if (!MayLoad(path)) {
        report(Message::PluginRefused, path);
        return nullptr;
    }
    LibraryProblem problem = LibraryProblem::None;
    const QozletPluginV1* table = OpenPluginLibrary(path, problem);
    if (!table || !table->create) {
        report(Message::NotAPlugin, identifier);
        return nullptr;
    }
    host.enter(context);
    void* object = table->create(className.toUtf8().constData(), host.table());
    if (!object) {
        report(Message::PluginUnavailable, identifier);
        return nullptr;
    }
    return std::make_unique<LibraryPlugin>(*table, object);
}

}  // namespace qoz::plugins
