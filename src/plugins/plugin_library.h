#pragma once

#include "qozlet/plugin.h"

#include <QString>

// A plug-in library loaded into the process. A library stays loaded until
// the process ends: objects made from it, and the texts they handed out,
// may outlive any one run.
namespace qoz::plugins {

enum class LibraryProblem {
    None,
    // The file could not be loaded, exports no entry point, or speaks
    // another version of the interface.
    NotAPlugin,
};

// The entry points of the library at `path` (an absolute path, already
// checked by MayLoad), or nullptr with the problem.
const QozletPluginV1* OpenPluginLibrary(const QString& path, LibraryProblem& problem);

}  // namespace qoz::plugins
