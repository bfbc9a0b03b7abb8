#pragma once

#include <QString>

namespace qoz::runtime {

// The text of a resource compiled into the executable (UTF-8), or "".
QString readResourceText(const QString& path);

}  // namespace qoz::runtime
