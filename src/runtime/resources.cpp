/*
 * Reads a resource compiled into the executable as UTF-8 text, or returns an empty string when it
 * cannot be opened.
 */
#include "runtime/resources.h"

#include <QFile>

namespace qoz::runtime {

QString readResourceText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(file.readAll());
}

}  // namespace qoz::runtime
