#pragma once

#include <QString>

namespace qoz::interpreter {

// The text of a resource compiled into the executable (UTF-8), or "".
QString readResourceText(const QString& path);

}  // namespace qoz::interpreter
