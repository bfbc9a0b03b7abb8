/*
 * Loads the property vocabulary resource once, into rows plus a map from each name's key to its
 * row index, and answers name lookups from that map. Each line is split at tabs into
 * comma-separated names, comma-separated kinds, and an access field.
 */
#include "interpreter/property_table.h"

#include "runtime/resources.h"

namespace qoz::interpreter {

const PropertyVocabulary& PropertyVocabulary::get()
{
    // A resource: loaded once, read-only afterwards; the engine runs on one thread.
    static const PropertyVocabulary vocabulary = [] {
        PropertyVocabulary loaded;
        const QString text = runtime::readResourceText(QStringLiteral(":/vocabulary/properties.txt"));
        for (QStringView line : QStringView(text).split(u'\n')) {
            if (line.endsWith(u'\r')) line.chop(1);
            if (line.isEmpty() || line.startsWith(u'#')) continue;
            const QList<QStringView> fields = line.split(u'\t');
            PropertyDescription row;
            row.names = fields[0].toString().split(u',', Qt::SkipEmptyParts);
            if (row.names.isEmpty()) continue;
            if (fields.size() > 1) row.kinds = fields[1].toString().split(u',', Qt::SkipEmptyParts);
            if (fields.size() > 2) {
                const QStringView access = fields[2];
                // When the access field is present, only the letters it contains are granted: "r"
                // makes a property read-only, and an empty field grants neither. Without the
                // field, both access kinds stay.
                row.access = (access.contains(u'r') ? Readable : 0) | (access.contains(u'w') ? Assignable : 0);
            }
            const size_t index = loaded.rows_.size();
            // emplace keeps a key that is already present, so a name repeated in a later row stays
            // with the earlier row.
            for (const QString& name : std::as_const(row.names)) loaded.byKey_.emplace(language::NameKey(name), index);
            loaded.rows_.push_back(std::move(row));
        }
        return loaded;
    }();
    return vocabulary;
}

const PropertyDescription* PropertyVocabulary::find(const QString& name) const
{
    const auto it = byKey_.find(language::NameKey(name));
    return it == byKey_.end() ? nullptr : &rows_[it->second];
}

}  // namespace qoz::interpreter
