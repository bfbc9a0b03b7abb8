/*
 * Keeps registry-like keys and values on disk under one folder. Each root and each key is a
 * subfolder, found by case-insensitive name, and a key's values sit in one JSON array file inside
 * its folder. keyFolder() resolves a root and a backslash-separated key to that folder, creating
 * missing parts when asked. readValues() and writeValues() convert the file to and from Value
 * lists. Changes to values read, modify and rewrite the whole file under an update lock in
 * lockedChange(); reads and deleteKey() take no lock.
 */
#include "platform/registry_store.h"

#include "text/program_files.h"
#include "platform/update_lock.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

namespace qoz::platform {

namespace {

// The leading % keeps this name apart from key folders, because escapeName turns every % in a key
// name into %25.
const QString ValuesFile = QStringLiteral("%values.json");

QString escapeName(const QString& name)
{
    // Dot names are escaped whole, so a key named "." or ".." cannot mean this folder or its
    // parent; dots inside longer names stay.
    if (name == u".") return QStringLiteral("%2E");
    if (name == u"..") return QStringLiteral("%2E%2E");
    QString escaped;
    for (const QChar c : name) {
        // % is escaped so that unescapeName can tell an escape from a literal percent; / cannot
        // appear in a folder name.
        if (c == u'%')
            escaped += QStringLiteral("%25");
        else if (c == u'/')
            escaped += QStringLiteral("%2F");
        else
            escaped += c;
    }
    return escaped;
}

QString unescapeName(const QString& folderName)
{
    QString name;
    for (qsizetype i = 0; i < folderName.size(); ++i) {
        // Looks at three characters at a time; near the end mid() gives fewer, and no code
        // matches. For example, "a%2Fb" becomes "a/b", with i stepping over the two hex digits.
        const QStringView code = QStringView(folderName).mid(i, 3);
        if (code.compare(u"%25", Qt::CaseInsensitive) == 0)
            name += u'%';
        else if (code.compare(u"%2F", Qt::CaseInsensitive) == 0)
            name += u'/';
        else if (code.compare(u"%2E", Qt::CaseInsensitive) == 0)
            name += u'.';
        else {
            name += folderName[i];
            continue;
        }
        i += 2;
    }
    return name;
}

// Root, key and value names all match without regard to case.
bool sameName(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

QString typeWord(RegistryStore::ValueType type)
{
    switch (type) {
    case RegistryStore::ValueType::Text:
        return QStringLiteral("text");
    case RegistryStore::ValueType::ExpandableText:
        return QStringLiteral("expandable");
    case RegistryStore::ValueType::Number:
        return QStringLiteral("number");
    case RegistryStore::ValueType::Binary:
        return QStringLiteral("binary");
    }
    return QStringLiteral("text");
}

}  // namespace

// The default store lives in the user's generic config folder; the other constructor takes any
// folder.
RegistryStore::RegistryStore()
    : folder_(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
              + QStringLiteral("/qozlet/registry"))
{}

RegistryStore::RegistryStore(QString folder) : folder_(std::move(folder)) {}

const QStringList& RegistryStore::rootNames()
{
    static const QStringList names = {
        QStringLiteral("HKEY_CLASSES_ROOT"),
        QStringLiteral("HKEY_CURRENT_USER"),
        QStringLiteral("HKEY_LOCAL_MACHINE"),
        QStringLiteral("HKEY_USERS"),
        QStringLiteral("HKEY_PERFORMANCE_DATA"),
        QStringLiteral("HKEY_CURRENT_CONFIG"),
        QStringLiteral("HKEY_DYN_DATA"),
    };
    return names;
}

// Returns the list's own spelling, so "hkey_current_user" maps to the folder HKEY_CURRENT_USER; an
// unknown root gives "".
QString RegistryStore::rootName(const QString& name)
{
    for (const QString& root : rootNames())
        if (sameName(root, name)) return root;
    return QString();
}

QString RegistryStore::keyFolder(const QString& root, const QString& key, bool create) const
{
    const QString rootFolderName = rootName(root);
    if (rootFolderName.isEmpty()) return QString();
    QString path = folder_ + u'/' + rootFolderName;
    // Without create, a missing root folder means the key does not exist.
    if (!QDir(path).exists() && !(create && QDir().mkpath(path))) return QString();

    // Empty parts are skipped, so a doubled or trailing backslash changes nothing, and an empty
    // key names the root folder itself.
    for (const QString& name : key.split(u'\\', Qt::SkipEmptyParts)) {
        QString found;
        const QStringList entries = QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
        for (const QString& entry : entries) {
            // Folder names are compared unescaped and without case, and the folder's own spelling
            // goes into the path, so a key stays under the spelling it was created with.
            if (sameName(unescapeName(entry), name)) {
                found = entry;
                break;
            }
        }
        if (found.isEmpty()) {
            if (!create) return QString();
            found = escapeName(name);
            if (!QDir(path).mkdir(found)) return QString();
        }
        path += u'/' + found;
    }
    return path;
}

bool RegistryStore::readValues(const QString& keyFolder, QList<Value>& values) const
{
    values.clear();
    QByteArray bytes;
    // A missing file is a key without values. Any other read failure returns false, and the
    // writing callers take that as a reason not to write.
    switch (text::readWholeFile(keyFolder + u'/' + ValuesFile, bytes)) {
    case text::FileReading::Read:
        break;
    case text::FileReading::NotFound:
        return true;  // a key without values
    default:
        return false;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // One malformed entry fails the whole read, so setValue never rewrites a file it could not
    // fully parse.
    if (error.error != QJsonParseError::NoError || !document.isArray()) return false;
    for (const QJsonValue& item : document.array()) {
        if (!item.isObject()) return false;
        const QJsonObject object = item.toObject();
        Value value;
        value.name = object.value(u"name").toString();
        const QString type = object.value(u"type").toString();
        const QJsonValue data = object.value(u"data");
        // An unknown or missing type reads as text. A number is cut to 32 bits, so 4294967297
        // becomes 1.
        if (type == u"number") {
            value.type = ValueType::Number;
            value.number = quint32(data.toInteger());
        } else if (type == u"binary") {
            value.type = ValueType::Binary;
            value.bytes = QByteArray::fromHex(data.toString().toLatin1());
        } else {
            value.type = type == u"expandable" ? ValueType::ExpandableText : ValueType::Text;
            value.text = data.toString();
        }
        values.append(value);
    }
    return true;
}

QList<RegistryStore::Value> RegistryStore::readValues(const QString& keyFolder) const
{
    QList<Value> values;
    // To these readers, a file that cannot be read looks the same as a key without values.
    if (!readValues(keyFolder, values)) values.clear();
    return values;
}

bool RegistryStore::lockedChange(const std::function<bool()>& change) const
{
    // Two runs changing values of one key would otherwise each write back
    // what they read, and one change would be lost.
    if (!QDir().mkpath(folder_)) return false;
    // There is one lock file for the whole store, so changes to different keys also wait for each
    // other. When the lock is not held, the change does not run and the result is false.
    const UpdateLock lock(folder_ + QStringLiteral("/.lock"));
    return lock.held() && change();
}

bool RegistryStore::writeValues(const QString& keyFolder, const QList<Value>& values) const
{
    QJsonArray array;
    for (const Value& value : values) {
        QJsonObject object;
        object.insert(QStringLiteral("name"), value.name);
        object.insert(QStringLiteral("type"), typeWord(value.type));
        switch (value.type) {
        case ValueType::Number:
            // Widened to qint64, so values above 2^31 stay positive in the JSON.
            object.insert(QStringLiteral("data"), qint64(value.number));
            break;
        case ValueType::Binary:
            object.insert(QStringLiteral("data"), QString::fromLatin1(value.bytes.toHex()));
            break;
        default:
            object.insert(QStringLiteral("data"), value.text);
            break;
        }
        array.append(object);
    }
    // QSaveFile writes beside the target and replaces it on commit, so a failed write keeps the
    // old values.
    QSaveFile file(keyFolder + u'/' + ValuesFile);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = QJsonDocument(array).toJson(QJsonDocument::Indented);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool RegistryStore::setValue(const QString& root, const QString& key, const Value& value)
{
    // Checked before locking, so an unknown root creates neither the store folder nor the lock
    // file.
    if (rootName(root).isEmpty()) return false;
    return lockedChange([&] {
        const QString path = keyFolder(root, key, true);
        if (path.isEmpty()) return false;
        // A values file that cannot be read is left as it is: writing would
        // drop every value in it.
        QList<Value> values;
        if (!readValues(path, values)) return false;
        auto it = std::find_if(
            values.begin(), values.end(), [&](const Value& v) { return sameName(v.name, value.name); });
        if (it == values.end()) {
            values.append(value);
        } else {
            // A value matched by a name in another case keeps its stored spelling: setting "path"
            // over "Path" leaves the name "Path".
            const QString spelling = it->name;
            *it = value;
            it->name = spelling;
        }
        return writeValues(path, values);
    });
}

bool RegistryStore::setText(const QString& root, const QString& key, const QString& name, const QString& text)
{
    Value value;
    value.name = name;
    value.type = ValueType::Text;
    value.text = text;
    return setValue(root, key, value);
}

bool RegistryStore::value(const QString& root, const QString& key, const QString& name, Value& value) const
{
    const QString path = keyFolder(root, key, false);
    if (path.isEmpty()) return false;
    // Reads without the lock; a values file that cannot be read is treated as holding no value of
    // this name.
    for (const Value& v : readValues(path)) {
        if (sameName(v.name, name)) {
            value = v;
            return true;
        }
    }
    return false;
}

bool RegistryStore::keyExists(const QString& root, const QString& key) const
{
    return !keyFolder(root, key, false).isEmpty();
}

QStringList RegistryStore::subkeys(const QString& root, const QString& key) const
{
    QStringList names;
    const QString path = keyFolder(root, key, false);
    if (path.isEmpty()) return names;
    for (const QString& entry : QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
        names.append(unescapeName(entry));
    // Subkeys are sorted without regard to case, while value names keep the order of the file.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

QStringList RegistryStore::valueNames(const QString& root, const QString& key) const
{
    QStringList names;
    const QString path = keyFolder(root, key, false);
    if (path.isEmpty()) return names;
    for (const Value& v : readValues(path)) names.append(v.name);
    return names;
}

bool RegistryStore::deleteValue(const QString& root, const QString& key, const QString& name)
{
    return lockedChange([&] {
        const QString path = keyFolder(root, key, false);
        if (path.isEmpty()) return false;
        QList<Value> values;
        if (!readValues(path, values)) return false;
        const qsizetype removed = values.removeIf([&](const Value& v) { return sameName(v.name, name); });
        // Deleting a name that is not there counts as a failure and leaves the file untouched.
        if (removed == 0) return false;
        return writeValues(path, values);
    });
}

bool RegistryStore::deleteKey(const QString& root, const QString& key, bool withSubkeys)
{
    // An empty key names the root folder, which is never deleted.
    if (key.split(u'\\', Qt::SkipEmptyParts).isEmpty()) return false;
    const QString path = keyFolder(root, key, false);
    if (path.isEmpty()) return false;
    QDir dir(path);
    // Without withSubkeys, only a key with no subkeys can be removed; its values file goes with
    // the folder.
    if (!withSubkeys && !dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty()) return false;
    return dir.removeRecursively();
}

}  // namespace qoz::platform
