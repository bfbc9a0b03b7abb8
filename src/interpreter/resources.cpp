/*
 * Reads a whole resource as UTF-8 text; a path that cannot be opened gives an empty string.
 */
#include "interpreter/resources.h"

#include <QFile>

namespace qoz::interpreter {

QString readResourceText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(file.readAll());
}

}  // namespace qoz::interpreter
