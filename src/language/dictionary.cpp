#include "language/dictionary.h"

#include "language/list_text.h"
#include "language/number_text.h"

#include <QStringList>

namespace qoz::language {

namespace {

const QString LineBreak = QStringLiteral("\r\n");
const QString EscapedBreak = QStringLiteral("{/n}");

// Start of the key's line in `dictionary` (0-based), or -1. The search runs
// on the text with a line break in front, so the first line counts too.
qsizetype findKeyLine(const QString& dictionary, const QString& key)
{
    const QString framed = LineBreak + dictionary;
    const qsizetype at = framed.indexOf(LineBreak + key + u'=');
    return at < 0 ? -1 : at;  // `at` in the framed text is the line start in the plain one
}

}  // namespace

QString DictionaryGet(const QString& dictionary, const QString& key)
{
    const qsizetype line = findKeyLine(dictionary, key);
    if (line < 0) return QString();
    const qsizetype start = line + key.size() + 1;
    qsizetype end = dictionary.indexOf(LineBreak, start);
    if (end < 0) end = dictionary.size();
    QString value = dictionary.mid(start, end - start);
    value.replace(EscapedBreak, LineBreak);
    return value;
}

bool IsDictionaryKeyStorable(const QString& key)
{
    return !key.contains(u'=') && !key.contains(u'\r') && !key.contains(u'\n');
}

QString DictionarySet(const QString& dictionary, const QString& key, const QString& value)
{
    QString stored = value;
    stored.replace(LineBreak, EscapedBreak);
    const QString line = key + u'=' + stored;

    const qsizetype start = findKeyLine(dictionary, key);
    if (start < 0) return dictionary.isEmpty() ? line : dictionary + LineBreak + line;

    qsizetype end = dictionary.indexOf(LineBreak, start);
    if (end < 0) end = dictionary.size();
    QString result = dictionary;
    result.replace(start, end - start, line);
    return result;
}

QString DictionaryKeys(const QString& dictionary)
{
    QStringList keys;
    for (const QString& line : dictionary.split(LineBreak)) {
        const qsizetype equals = line.indexOf(u'=');
        const QString key = equals < 0 ? QString() : line.left(equals);
        keys.append(key);
    }
    return EscapedList(keys);
}

}  // namespace qoz::language
