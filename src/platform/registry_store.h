#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

// The registry of this run time: a per-user store of keys and values kept as
// a file tree, one folder per key, under the user's configuration folder
// ($XDG_CONFIG_HOME/qozlet/registry on Linux):
//
//   registry/HKEY_CURRENT_USER/Software/例/%values.json
//
// The first level holds the root keys (HKEY_CURRENT_USER ...). A key folder
// holds its subkeys as folders and its values in "%values.json", an array of
// {"name", "type", "data"} in the order the values were first written.
// Key and value names compare without regard to letter case and keep the
// spelling they were created with. In folder names "%", "/" and the names
// "." and ".." are written with %-escapes, so no key folder can be named like
// the values file. A values file that cannot be read is never written
// over: the write fails and the file stays for the user to mend.
namespace qoz::platform {

class RegistryStore {
public:
    enum class ValueType { Text, ExpandableText, Number, Binary };

    struct Value {
        QString name;  // "" is the key's unnamed (default) value
        ValueType type = ValueType::Text;
        QString text;        // Text, ExpandableText
        quint32 number = 0;  // Number
        QByteArray bytes;    // Binary
    };

    // The current user's store.
    RegistryStore();
    // A store kept in `folder`.
    explicit RegistryStore(QString folder);

    const QString& folder() const { return folder_; }

    // HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS,
    // HKEY_PERFORMANCE_DATA, HKEY_CURRENT_CONFIG, HKEY_DYN_DATA.
    static const QStringList& rootNames();
    // The root's name as listed, for a name in any letter case; "" when it is
    // no root.
    static QString rootName(const QString& name);

    // Writes a value, creating the key and its parents; false when the root
    // is unknown or the store cannot be written. `key` is a path of names
    // separated by "\" ("" is the root itself).
    bool setValue(const QString& root, const QString& key, const Value& value);
    bool setText(const QString& root, const QString& key, const QString& name, const QString& text);

    // Reads a value; false when the key or the value is missing.
    bool value(const QString& root, const QString& key, const QString& name, Value& value) const;

    bool keyExists(const QString& root, const QString& key) const;
    // Names of the subkeys, sorted without regard to letter case.
    QStringList subkeys(const QString& root, const QString& key) const;
    // Names of the values in the order they were first written ("" for the
    // unnamed value).
    QStringList valueNames(const QString& root, const QString& key) const;

    bool deleteValue(const QString& root, const QString& key, const QString& name);
    // Deletes a key (not a root); without `withSubkeys` only a key that has
    // no subkeys. False when the key is missing or cannot be deleted.
    bool deleteKey(const QString& root, const QString& key, bool withSubkeys);

private:
    // The folder of an existing key, or "" when there is none; with `create`
    // the missing folders are made.
    QString keyFolder(const QString& root, const QString& key, bool create) const;
    // The key's values; false when its values file is there but cannot be
    // read or is damaged.
    bool readValues(const QString& keyFolder, QList<Value>& values) const;
    // The values, none when they cannot be read.
    QList<Value> readValues(const QString& keyFolder) const;
    // Runs a read-modify-write under the store's lock (".lock" in its
    // folder); false when the lock cannot be had or the change fails.
    bool lockedChange(const std::function<bool()>& change) const;
    bool writeValues(const QString& keyFolder, const QList<Value>& values) const;

    QString folder_;
};

}  // namespace qoz::platform
