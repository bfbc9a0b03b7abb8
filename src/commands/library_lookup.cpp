#include "commands/library_lookup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <dlfcn.h>

namespace qoz::commands {

namespace {

void* load(const QString& file)
{
    return dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL);
}

// The folders of one ld.so.conf file, following its "include" lines.
void readLoaderConfiguration(const QString& path, QStringList& folders, int depth)
{
    // Includes that include each other must not go round for ever.
    if (depth > 8) return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return;
    const QString base = QFileInfo(path).absolutePath();
    while (!file.atEnd()) {
        QString line = QString::fromUtf8(file.readLine(4096));
        line = line.left(line.indexOf(u'#')).trimmed();
        if (line.isEmpty()) continue;
        if (line.startsWith(QStringLiteral("include")) && line.size() > 7 && line[7].isSpace()) {
            QString pattern = line.mid(8).trimmed();
            if (!pattern.startsWith(u'/')) pattern = base + u'/' + pattern;
            const QFileInfo where(pattern);
            const QStringList names = QDir(where.absolutePath()).entryList({where.fileName()}, QDir::Files, QDir::Name);
            for (const QString& name : names)
                readLoaderConfiguration(where.absolutePath() + u'/' + name, folders, depth + 1);
        } else if (line.startsWith(u'/')) {
            folders.append(line);
        }
    }
}

// The library a name finds in the loader's folders, or "".
QString findInFolders(const QString& stem)
{
    const QStringList folders = loaderFolders();
    for (const QString& folder : folders) {
        QFile script(folder + QStringLiteral("/lib") + stem + QStringLiteral(".so"));
        if (!script.open(QIODevice::ReadOnly)) continue;
        // A linker script is a few lines of text; a library is much larger.
        const QString named = linkerScriptLibrary(script.read(64 * 1024));
        if (!named.isEmpty()) return named;
    }
    return versionedLibrary(stem, folders);
}

}  // namespace

QStringList loaderFolders()
{
    QStringList folders;
    for (const QString& folder : qEnvironmentVariable("LD_LIBRARY_PATH").split(u':', Qt::SkipEmptyParts))
        folders.append(folder);
    readLoaderConfiguration(QStringLiteral("/etc/ld.so.conf"), folders, 0);
    folders << QStringLiteral("/lib64") << QStringLiteral("/usr/lib64") << QStringLiteral("/lib")
            << QStringLiteral("/usr/lib");
    folders.removeDuplicates();
    return folders;
}

QString linkerScriptLibrary(const QByteArray& script)
{
    if (script.startsWith("\x7F"
                          "ELF"))
        return QString();
    const QString text = QString::fromUtf8(script);
    static const QRegularExpression command(QStringLiteral("\\b(?:GROUP|INPUT)\\s*\\("));
    static const QRegularExpression sharedObject(QStringLiteral("\\.so(?:\\.[0-9]+)*$"));
    const QRegularExpressionMatch found = command.match(text);
    if (!found.hasMatch()) return QString();
    // The words up to the command's closing bracket; those inside AS_NEEDED
    // are only loaded as the first one needs them.
    int nested = 0;
    QString word;
    for (qsizetype i = found.capturedEnd(); i <= text.size(); ++i) {
        const QChar c = i < text.size() ? text[i] : QChar(u')');
        if (c.isSpace() || c == u',' || c == u'(' || c == u')') {
            if (nested == 0 && word.contains(sharedObject)) return word;
            word.clear();
            if (c == u'(') ++nested;
            if (c == u')' && nested-- == 0) return QString();
            continue;
        }
        word += c;
    }
    return QString();
}

QString versionedLibrary(const QString& stem, const QStringList& folders)
{
    const QString prefix = QStringLiteral("lib") + stem + QStringLiteral(".so.");
    for (const QString& folder : folders) {
        QString best;
        qulonglong bestVersion = 0;
        const QStringList names = QDir(folder).entryList({prefix + u'*'}, QDir::Files);
        for (const QString& name : names) {
            bool ok = false;
            const qulonglong version = QStringView(name).mid(prefix.size()).toULongLong(&ok);
            if (ok && (best.isEmpty() || version > bestVersion)) {
                best = folder + u'/' + name;
                bestVersion = version;
            }
        }
        if (!best.isEmpty()) return best;
    }
    return QString();
}

void* openLibrary(const QString& name)
{
    if (name.contains(u'/')) return load(name);
    if (void* handle = load(name)) return handle;
    // The stem of a short name: "m" of m, libm and libm.so. Other names
    // (m.so, libm.so.6) are the loader's alone.
    QString stem;
    if (!name.contains(QStringLiteral(".so"))) {
        if (void* handle = load(name + QStringLiteral(".so"))) return handle;
        if (name.startsWith(QStringLiteral("lib"))) {
            stem = name.mid(3);
        } else {
            if (void* handle = load(QStringLiteral("lib") + name + QStringLiteral(".so"))) return handle;
            stem = name;
        }
    } else if (name.startsWith(QStringLiteral("lib")) && name.endsWith(QStringLiteral(".so"))) {
        stem = name.mid(3, name.size() - 6);
    }
    if (stem.isEmpty()) return nullptr;
    const QString found = findInFolders(stem);
    return found.isEmpty() ? nullptr : load(found);
}

}  // namespace qoz::commands
