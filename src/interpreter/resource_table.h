#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace qoz::interpreter {

// A built-in name table: lines of a name, "=" and a value, compiled into the
// executable and loaded once per id.
class ResourceTable {
public:
    // The table with this id (empty when there is none).
    static const ResourceTable& get(int id);

    // The value of a name (exact match, first line wins), or "".
    QString lookup(const QString& name) const;
    // The value read as a number, or -1 when the name is absent.
    double lookupNumber(const QString& name) const;

    const QList<QPair<QString, QString>>& entries() const { return entries_; }

private:
    QList<QPair<QString, QString>> entries_;
};

}  // namespace qoz::interpreter
