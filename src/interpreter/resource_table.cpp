/*
 * Loads numbered key=value tables from resources on first use and caches them for the rest of the
 * process; lookups scan the entries in file order, and the first matching name wins.
 */
#include "interpreter/resource_table.h"

#include "interpreter/resources.h"

#include <QHash>

#include <memory>

namespace qoz::interpreter {

const ResourceTable& ResourceTable::get(int id)
{
    // Tables are read-only after loading; the engine runs on one thread.
    static QHash<int, std::shared_ptr<ResourceTable>> cache;
    auto it = cache.find(id);
    if (it == cache.end()) {
        auto table = std::make_shared<ResourceTable>();
        const QString text = readResourceText(QStringLiteral(":/tables/%1.txt").arg(id));
        for (QStringView line : QStringView(text).split(u'\n')) {
            if (line.endsWith(u'\r')) line.chop(1);
            // Each line is split at the first '=', so a value may itself contain '='. A line
            // without '=' is skipped.
            const qsizetype equals = line.indexOf(u'=');
            if (equals < 0) continue;
            table->entries_.append({line.left(equals).toString(), line.mid(equals + 1).toString()});
        }
        it = cache.insert(id, table);
    }
    return **it;
}

QString ResourceTable::lookup(const QString& name) const
{
    for (const auto& entry : entries_)
        if (entry.first == name) return entry.second;
    return QString();
}

double ResourceTable::lookupNumber(const QString& name) const
{
    for (const auto& entry : entries_)
        if (entry.first == name) return entry.second.toDouble();
    return -1;
}

}  // namespace qoz::interpreter
