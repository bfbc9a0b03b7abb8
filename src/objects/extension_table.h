#pragma once

#include "language/text_hash.h"

#include <QSet>
#include <QString>

#include <unordered_map>

// The names a program may use for plug-in and extension objects, each with
// the identifier the object is made from: a component's programmatic name
// (QozExtra.MailClass) or a class in a file ("Class@/path/plugin.so"). A run
// starts with the built-in extension objects; 利用 adds names of its own.
// Names compare with letter case and width folded, as object names do.
namespace qoz::objects {

class ExtensionTable {
public:
    ExtensionTable() { reset(); }

    // Back to the built-in names alone: a new run starts.
    void reset();

    // The identifier registered under a name; empty when there is none.
    QString identifier(const QString& name) const;
    // False when no name of the table can be `name`, told from its first
    // character alone: most names a program reads properties of are no
    // plug-in's, and this spares them the whole name's key.
    bool mayHold(const QString& name) const;
    // Registers a name unless it already has an identifier (then false and
    // nothing changes).
    bool add(const QString& name, const QString& identifier);

    // An identifier that names a class in a file, and its two parts.
    static bool namesClassInFile(const QString& identifier) { return identifier.contains(u'@'); }
    static QString className(const QString& identifier) { return identifier.section(u'@', 0, 0); }
    static QString fileName(const QString& identifier) { return identifier.section(u'@', 1); }

private:
    // The first character of a name's key, case folded. Two characters are
    // folded, as a half-width kana and its sound mark make one full-width
    // character.
    static QChar firstKey(const QString& name);

    std::unordered_map<QString, QString, language::TextHash, language::TextEqual> identifiers_;
    QSet<QChar> firstKeys_;
};

}  // namespace qoz::objects
