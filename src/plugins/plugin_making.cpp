/*
 * Turns an identifier into a plug-in object: a built-in extension when one has that name, else a
 * library found either as a file the program names or as a project searched for in the plug-in
 * places. Every library found must pass MayLoad before it is opened. Plain objects are made
 * through the library's C table, controls through Qt's plug-in loader. Each failure is reported
 * once and gives nullptr. The host is entered before the plug-in's create, so a plug-in that calls
 * back while it is being made reaches this run.
 */
#include "plugins/plugin_making.h"

#include "interpreter/handler.h"
#include "interpreter/message_reporting.h"
#include "objects/extension_table.h"
#include "platform/message_box_style.h"
#include "plugins/built_in_extensions.h"
#include "plugins/control_plugin.h"
#include "plugins/library_plugin.h"
#include "plugins/plugin_files.h"
#include "plugins/plugin_library.h"

#include <QFileInfo>
#include <QPluginLoader>

namespace qoz::plugins {

using interpreter::ReportError;
using runtime::Message;

namespace {

// Sends each message with an error icon, or drops it when the caller asked for quiet.
class Reporter {
public:
    Reporter(interpreter::HandlerContext& context, bool quiet) : context_(context), quiet_(quiet) {}
    void operator()(Message message, const QString& about) const
    {
        if (!quiet_) ReportError(context_, message, platform::IconError, about);
    }

private:
    interpreter::HandlerContext& context_;
    bool quiet_;
};

// The library file of an identifier and the class asked of it; an empty
// path (reported) when there is none the run time may load.
struct LocatedLibrary {
    QString path;
    QString className;
};

LocatedLibrary locate(interpreter::HandlerContext& context, const QString& identifier, const Reporter& report)
{
    const QString main = context.launch().MainFileName;
    // The program's folder: the main file's folder, or the working folder when there is no main
    // file.
    const QString folder = main.isEmpty() ? context.launch().workingFolder : QFileInfo(main).absolutePath();
    const PluginPlaces places = PlacesOf(folder, context.launch().extractedFiles.paths);
    LocatedLibrary located;
    QString project;
    if (objects::ExtensionTable::namesClassInFile(identifier)) {
        located.className = objects::ExtensionTable::className(identifier);
        project = objects::ExtensionTable::fileName(identifier);
        located.path = NamedLibrary(project, places);
        // A named file that is missing is cleared, so it is reported below as not found under the
        // name the program gave.
        if (!QFileInfo(located.path).isFile()) located.path.clear();
    } else {
        // "Clock.Timer" gives the project "Clock" and the class "Timer"; "Clock" alone gives an
        // empty class, and "A.B.C" gives the class "B.C".
        project = identifier.section(u'.', 0, 0);
        located.className = identifier.section(u'.', 1);
        located.path = FindProjectLibrary(project, places);
    }
    if (located.path.isEmpty()) {
        report(Message::PluginNotFound, project);
    } else if (!MayLoad(located.path)) {
        // A refused file is reported by its resolved path, then cleared so the callers stop.
        report(Message::PluginRefused, located.path);
        located.path.clear();
    }
    return located;
}

}  // namespace

std::unique_ptr<interpreter::PluginObject> MakePluginObject(interpreter::HandlerContext& context,
                                                            const QString& identifier, PluginHost& host, bool quiet)
{
    // Built-ins come first: their names never lead to a search on disk, and quiet doesn't apply to
    // them.
    if (auto builtIn = MakeBuiltInExtension(identifier, host)) return builtIn;
    const Reporter report(context, quiet);
    const LocatedLibrary library = locate(context, identifier, report);
    if (library.path.isEmpty()) return nullptr;
    LibraryProblem problem = LibraryProblem::None;
    const QozletPluginV1* table = OpenPluginLibrary(library.path, problem);
    // A table without create is reported just like a file that is not a plug-in.
    if (!table || !table->create) {
        report(Message::NotAPlugin, identifier);
        return nullptr;
    }
    host.enter(context);
    void* object = table->create(library.className.toUtf8().constData(), host.table());
    if (!object) {
        report(Message::PluginUnavailable, identifier);
        return nullptr;
    }
    // The LibraryPlugin now owns the object and hands it to destroy when it goes.
    return std::make_unique<LibraryPlugin>(*table, object);
}

std::unique_ptr<interpreter::PluginObject> MakeControlPlugin(interpreter::HandlerContext& context,
                                                             const QString& identifier, QWidget* hostWidget,
                                                             PluginHost& host)
{
    const Reporter report(context, false);
    const LocatedLibrary library = locate(context, identifier, report);
    if (library.path.isEmpty()) return nullptr;
    // Qt keeps a plug-in loaded once its instance is asked for; the loader
    // itself may go.
    QPluginLoader loader(library.path);
    auto* plugin = qobject_cast<qozlet::ControlPluginV1*>(loader.instance());
    // instance() gives no ControlPluginV1 when the file is no Qt plug-in, or one with another
    // interface.
    if (!plugin) {
        LibraryProblem problem = LibraryProblem::None;
        // A file that opens as a C-table plug-in is a plug-in, only not a control; anything else
        // is no plug-in at all.
        report(OpenPluginLibrary(library.path, problem) ? Message::PluginNotAControl : Message::NotAPlugin, identifier);
        return nullptr;
    }
    // Entered before createControl, for the same reason as before create above.
    host.enter(context);
    qozlet::Control* control = plugin->createControl(library.className, hostWidget, host.table());
    if (!control) {
        report(Message::PluginUnavailable, identifier);
        return nullptr;
    }
    return std::make_unique<ControlPlugin>(control);
}

}  // namespace qoz::plugins
