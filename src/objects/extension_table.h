#pragma once

#include "language/text_hash.h"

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
    // Registers a name unless it already has an identifier (then false and
    // nothing changes).
    bool add(const QString& name, const QString& identifier);

    // An identifier that names a class in a file, and its two parts.
    static bool namesClassInFile(const QString& identifier) { return identifier.contains(u'@'); }
    static QString className(const QString& identifier) { return identifier.section(u'@', 0, 0); }
    static QString fileName(const QString& identifier) { return identifier.section(u'@', 1); }

private:
    std::unordered_map<QString, QString, language::TextHash, language::TextEqual> identifiers_;
};

}  // namespace qoz::objects
