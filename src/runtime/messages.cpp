#include "runtime/messages.h"

#include "runtime/resources.h"

namespace qoz::runtime {

ErrorMessageTable::ErrorMessageTable()
{
    const QString table = readResourceText(QStringLiteral(":/messages.txt"));
    for (QStringView line : QStringView(table).split(u'\n')) {
        if (line.endsWith(u'\r')) line.chop(1);
        const qsizetype equals = line.indexOf(u'=');
        if (equals <= 0) continue;
        bool ok = false;
        const int number = line.left(equals).toInt(&ok);
        if (ok) texts_.insert(number, line.mid(equals + 1).toString());
    }
}

}  // namespace qoz::runtime
