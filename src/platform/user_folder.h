#pragma once

#include <QString>

namespace qoz::platform {

// A folder of this user's own below the temporary folder, shared by every
// run of this user (a console run gets a private session runtime folder, so
// that one cannot be shared): made with mode 0700 when missing; "" when
// something else is in its place (another user's folder, a link, a folder
// others may write to), so that nothing is ever kept where others reach it.
QString UserSharedFolder(const QString& name);

}  // namespace qoz::platform
