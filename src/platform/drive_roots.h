#pragma once

#include <QStringList>

namespace qoz::platform {

// The drives of the machine: the mounted file systems that hold files, each
// as its folder ending with "/", the root first, then the others by path.
// Kernel and memory file systems are left out.
QStringList DriveRoots();

}  // namespace qoz::platform
