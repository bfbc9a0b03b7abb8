#include "plugins/plugin_library.h"

#include <QHash>
#include <QLibrary>

namespace qoz::plugins {

namespace {

struct OpenedLibrary {
    QLibrary* library = nullptr;  // never unloaded (see the header)
    const QozletPluginV1* table = nullptr;
};

}  // namespace

const QozletPluginV1* OpenPluginLibrary(const QString& path, LibraryProblem& problem)
{
    // One load per file for the process. A file that failed is tried again
    // next time: the user may have mended it meanwhile. The table is never
    // destroyed, as the libraries are never unloaded: objects of theirs may
    // still go while the process ends.
    static auto& opened = *new QHash<QString, OpenedLibrary>;
    problem = LibraryProblem::None;
    if (const auto it = opened.constFind(path); it != opened.constEnd()) return it->table;
    auto* library = new QLibrary(path);
    const QozletPluginV1* table = nullptr;
    if (library->load()) {
        const auto entry = reinterpret_cast<QozletPluginEntryV1>(library->resolve(QOZLET_PLUGIN_ENTRY));
        if (entry) table = entry();
        if (table && table->abi != QOZLET_PLUGIN_ABI) table = nullptr;
    }
    if (!table) {
        library->unload();
        delete library;
        problem = LibraryProblem::NotAPlugin;
        return nullptr;
    }
    opened.insert(path, {library, table});
    return table;
}

}  // namespace qoz::plugins
