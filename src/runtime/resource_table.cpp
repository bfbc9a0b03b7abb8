/*
 * Loads numbered tables of name=value lines from the resources and caches each table for the whole
 * process. get parses a table once and keeps three things: every line, the name/value pairs in
 * order, and each NameKey's first value. lookup and lookupNumber scan the raw lines for a name
 * spelt exactly.
 */
#include "runtime/resource_table.h"

#include "language/name_key.h"
#include "language/number_text.h"
#include "runtime/resources.h"

#include <QHash>

#include <memory>

namespace qoz::runtime {

namespace {

// The value of the first line beginning with name + "=", if any.
const QString* findLine(const QStringList& lines, const QString& name, qsizetype& valueStart)
{
    for (const QString& line : lines) {
        // The name must be followed directly by '=', so looking up A does not match the line AB=1.
        if (line.size() > name.size() && line.startsWith(name) && line.at(name.size()) == u'=') {
            valueStart = name.size() + 1;
            return &line;
        }
    }
    return nullptr;
}

}  // namespace

const ResourceTable& ResourceTable::get(int id)
{
    // Tables are resources: loaded once per process, read-only afterwards.
    // The engine runs on one thread.
    static QHash<int, std::shared_ptr<ResourceTable>> cache;
    auto it = cache.find(id);
    if (it == cache.end()) {
        auto table = std::make_shared<ResourceTable>();
        const QString text = readResourceText(QStringLiteral(":/tables/%1.txt").arg(id));
        for (QStringView line : QStringView(text).split(u'\n')) {
            if (line.endsWith(u'\r')) line.chop(1);
            table->lines_.append(line.toString());
            const qsizetype equals = line.indexOf(u'=');
            if (equals < 0) continue;
            table->entries_.append({line.left(equals).toString(), line.mid(equals + 1).toString()});
            const QString key = language::NameKey(table->entries_.last().first);
            // When two names give the same key, the first line's value is kept.
            if (!table->constants_.contains(key)) table->constants_.insert(key, table->entries_.last().second);
        }
        it = cache.insert(id, table);
    }
    return **it;
}

QString ResourceTable::lookup(const QString& name) const
{
    qsizetype start = 0;
    const QString* line = findLine(lines_, name, start);
    // A name with no line gives an empty string.
    return line ? line->mid(start) : QString();
}

double ResourceTable::lookupNumber(const QString& name) const
{
    qsizetype start = 0;
    const QString* line = findLine(lines_, name, start);
    // A name with no line gives -1.
    return line ? language::TextToNumber(QStringView(*line).mid(start)) : -1;
}

}  // namespace qoz::runtime
