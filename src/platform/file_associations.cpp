/*
 * Registers a file type per extension for the current user by writing three files: a
 * shared-mime-info package, a hidden desktop entry whose Exec comes from ExecOfFileCommand, and a
 * default in mimeapps.list edited through IniFile. AssociationToken supplies the per-extension
 * part of every path and of the MIME type, so the three files of one extension agree. Each file
 * carries a mark (an XML comment, a key of the entry, the exact entry name as the default), and
 * removal checks that mark before deleting anything. update-mime-database runs after writing and
 * after a package is removed.
 */
#include "platform/file_associations.h"

#include "platform/desktop_entries.h"
#include "platform/ini_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QXmlStreamWriter>

namespace qoz::platform {

namespace {

// Written as the package's XML comment; fileHolds looks for this text to recognize a package of
// ours.
const QString MimeMark = QStringLiteral(" Made by Qozlet for a file association ");
// Removal looks for this key at the start of a line, not anywhere in the text.
const QString EntryMark = QStringLiteral("X-Qozlet-Association");
const QString DefaultsSection = QStringLiteral("Default Applications");

QString dataHome()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString mimeFolder()
{
    return dataHome() + QStringLiteral("/mime");
}

// Example: Tar.GZ gives the token tar.gz and the file packages/qozlet-tar.gz.xml.
QString packagePath(const QString& extension)
{
    return mimeFolder() + QStringLiteral("/packages/qozlet-") + AssociationToken(extension) + QStringLiteral(".xml");
}

QString entryName(const QString& extension)
{
    return QStringLiteral("qozlet-") + AssociationToken(extension) + QStringLiteral(".desktop");
}

QString entryPath(const QString& extension)
{
    return dataHome() + QStringLiteral("/applications/") + entryName(extension);
}

QString defaultsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/mimeapps.list");
}

// False for a missing or unreadable file, so such a file is never taken as ours.
bool fileHolds(const QString& path, const QString& text)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && QString::fromUtf8(file.readAll()).contains(text);
}

bool writePackage(const FileAssociation& association)
{
    const QString path = packagePath(association.extension);
    // The mkpath result is not checked; a failure surfaces when QSaveFile opens.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeComment(MimeMark);
    xml.writeStartElement(QStringLiteral("mime-info"));
    xml.writeDefaultNamespace(QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info"));
    xml.writeStartElement(QStringLiteral("mime-type"));
    xml.writeAttribute(QStringLiteral("type"), AssociationMimeType(association.extension));
    xml.writeTextElement(QStringLiteral("comment"), association.name);
    xml.writeEmptyElement(QStringLiteral("glob"));
    xml.writeAttribute(QStringLiteral("pattern"), QStringLiteral("*.") + association.extension);
    // Closes mime-type, then mime-info; the glob was an empty element and needs no end.
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    QSaveFile file(path);
    // Without a commit, QSaveFile discards its data, so a failed write keeps the earlier package.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return false;
    return file.commit();
}

bool writeEntry(const FileAssociation& association)
{
    const QString path = entryPath(association.extension);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QList<std::pair<QString, QString>> keys = {
        {QStringLiteral("Type"), QStringLiteral("Application")},
        {QStringLiteral("Name"), association.name},
        {QStringLiteral("Exec"), ExecOfFileCommand(association.commandLine)},
        {QStringLiteral("MimeType"), AssociationMimeType(association.extension) + u';'},
        {QStringLiteral("NoDisplay"), QStringLiteral("true")},
    };
    if (!association.icon.isEmpty()) keys.append({QStringLiteral("Icon"), association.icon});
    keys.append({EntryMark, association.extension});
    // Not executable: the entry is found through its MimeType, not launched as a file.
    return WriteDesktopEntry(path, keys, false);
}

// The user's other defaults stay as their file has them, byte for byte.
bool setDefault(const QString& extension)
{
    const QString path = defaultsPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A new file starts with its group, so its lines end as the format's do.
    if (QFileInfo(path).size() == 0) {
        QSaveFile file(path);
        const QByteArray start = "[" + DefaultsSection.toUtf8() + "]\n";
        if (!file.open(QIODevice::WriteOnly) || file.write(start) != start.size() || !file.commit()) return false;
    }
    IniFile file(path);
    if (!file.load()) return false;
    file.setValue(DefaultsSection, AssociationMimeType(extension), entryName(extension) + u';');
    return file.save();
}

void removeDefault(const QString& extension)
{
    IniFile file(defaultsPath());
    if (!file.load()) return;
    bool found = false;
    const QString mimeType = AssociationMimeType(extension);
    // Only a value exactly equal to our entry name plus ";" is removed; a default the user changed
    // or extended stays.
    if (file.value(DefaultsSection, mimeType, &found) != entryName(extension) + u';' || !found) return;
    file.removeKey(DefaultsSection, mimeType);
    file.save();
}

// The desktop reads the types from the database built out of the packages,
// never from the packages themselves.
void updateMimeDatabase()
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    if (program.isEmpty()) return;
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, {mimeFolder()});
    // Waits at most 60 seconds; the result is not checked.
    process.waitForFinished(60000);
}

}  // namespace

QString AssociationToken(const QString& extension)
{
    QString token;
    // Lower-casing first makes JPG and jpg share one token. Every other character, "_" included,
    // is escaped, so a b gives a_20b and a_b gives a_5F_b, and two extensions cannot meet in one
    // token.
    for (const char32_t c : extension.toLower().toUcs4()) {
        if ((c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9') || c == U'+' || c == U'.') {
            token += QChar(char16_t(c));
            continue;
        }
        // One code point gives one to four UTF-8 bytes, each written as "_" and two upper-case hex
        // digits.
        for (const char byte : QString::fromUcs4(&c, 1).toUtf8())
            token += u'_' + QStringLiteral("%1").arg(uchar(byte), 2, 16, QLatin1Char('0')).toUpper();
    }
    return token;
}

QString AssociationMimeType(const QString& extension)
{
    return QStringLiteral("application/x-qozlet-") + AssociationToken(extension);
}

bool AssociateFileType(const FileAssociation& association)
{
    if (association.extension.isEmpty()) return false;
    // The chain stops at the first failure, keeping the files already written; the database is
    // rebuilt anyway, so a package already written is seen.
    const bool written = writePackage(association) && writeEntry(association) && setDefault(association.extension);
    updateMimeDatabase();
    return written;
}

void RemoveFileTypeAssociation(const QString& extension)
{
    if (extension.isEmpty()) return;
    const QString package = packagePath(extension);
    // Only a package carrying the mark is deleted.
    const bool packageRemoved = fileHolds(package, MimeMark) && QFile::remove(package);
    // A default naming an entry of our name that someone else wrote is theirs.
    const QString entry = entryPath(extension);
    // The default goes when no entry exists, or when ours was found and deleted; an unmarked or
    // undeletable entry keeps it.
    if (!QFile::exists(entry) || (fileHolds(entry, u'\n' + EntryMark + u'=') && QFile::remove(entry)))
        removeDefault(extension);
    // Rebuilt only when the package actually went.
    if (packageRemoved) updateMimeDatabase();
}

}  // namespace qoz::platform
