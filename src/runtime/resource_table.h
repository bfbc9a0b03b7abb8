#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace qoz::runtime {

// A built-in name table: lines of a name, "=" and a value, compiled into the
// executable as ":/tables/ID.txt" and loaded once per id.
class ResourceTable {
public:
    // The table with this id (empty when there is none).
    static const ResourceTable& get(int id);

    // The rest of the first line that begins with the name followed by "="
    // (exact, case-sensitive), or "" when no line does.
    QString lookup(const QString& name) const;
    // That value read as a number (TextToNumber, so "&h" values are read as
    // hexadecimal), or -1 when no line begins with the name and "=".
    double lookupNumber(const QString& name) const;

    // Every line holding "=", split at its first "=", in table order: the
    // form in which a table serves as constants while a text is resolved.
    const QList<QPair<QString, QString>>& entries() const { return entries_; }
    // The entries by name folded for lookups without regard to letter case
    // (language/name_key), the first line of a name winning.
    const QHash<QString, QString>& constants() const { return constants_; }

private:
    QStringList lines_;
    QList<QPair<QString, QString>> entries_;
    QHash<QString, QString> constants_;
};

}  // namespace qoz::runtime
