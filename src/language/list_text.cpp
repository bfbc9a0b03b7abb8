#include "language/list_text.h"

namespace qoz::language {

QString EscapeField(QStringView text)
{
    QString result = text.toString();
    result.replace(QStringLiteral("、"), QStringLiteral("{//}"));
    result.replace(QStringLiteral(","), QStringLiteral("{**}"));
    result.replace(QStringLiteral("，"), QStringLiteral("{*/}"));
    result.replace(QStringLiteral("\r\n"), QStringLiteral("{*n}"));
    return result;
}

QString UnescapeField(QStringView text)
{
    QString result = text.toString();
    result.replace(QStringLiteral("{//}"), QStringLiteral("、"));
    result.replace(QStringLiteral("{**}"), QStringLiteral(","));
    result.replace(QStringLiteral("{*/}"), QStringLiteral("，"));
    result.replace(QStringLiteral("{*n}"), QStringLiteral("\r\n"));
    return result;
}

int FindNthOccurrence(QStringView text, QStringView part, int n)
{
    if (n < 1 || part.isEmpty()) return 0;
    qsizetype from = 0;
    qsizetype at = -1;
    for (int found = 0; found < n; ++found) {
        at = text.indexOf(part, from);
        if (at < 0) return 0;
        from = at + 1;
    }
    return int(at) + 1;
}

}  // namespace qoz::language
