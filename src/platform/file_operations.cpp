#include "platform/file_operations.h"

#include "platform/file_listing.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <filesystem>
#include <system_error>

namespace qoz::platform {

namespace fs = std::filesystem;

namespace {

// The path's bytes: a listed name that is not UTF-8 is found by its own
// bytes (NativePath), so what ファイル一覧 shows can be copied, moved and
// deleted.
fs::path pathOf(const QString& path)
{
    return fs::path(NativePath(path).toStdString());
}

QString nameOf(const QString& path)
{
    return path.mid(path.lastIndexOf(u'/') + 1);
}

bool isFolder(const QString& path)
{
    std::error_code error;
    return fs::is_directory(pathOf(path), error);
}

// Where a source goes: into an existing folder under its own name, into a
// folder made for several sources, or to the destination itself.
QString placeFor(const QString& source, const QString& destination, bool several)
{
    if (isFolder(destination)) return destination + u'/' + nameOf(source);
    if (several) {
        std::error_code error;
        fs::create_directories(pathOf(destination), error);
        return destination + u'/' + nameOf(source);
    }
    return destination;
}

bool copyOne(const QString& source, const QString& target)
{
    if (isFolder(source) && LiesWithin(target, source)) return false;
    std::error_code error;
    const auto options = fs::copy_options::recursive | fs::copy_options::overwrite_existing
                         | fs::copy_options::copy_symlinks;
    fs::copy(pathOf(source), pathOf(target), options, error);
    return !error;
}

bool moveOne(const QString& source, const QString& target)
{
    if (source == target) return true;
    if (isFolder(source) && LiesWithin(target, source)) return false;
    std::error_code error;
    fs::rename(pathOf(source), pathOf(target), error);
    if (!error) return true;
    // Another file system: rename cannot carry it over.
    if (error != std::errc::cross_device_link) return false;
    return copyOne(source, target) && RemovePermanently(source);
}

QString trashFolder()
{
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (dataHome.isEmpty()) dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    return dataHome + QStringLiteral("/Trash");
}

// The longest file name the file systems in use take, in bytes.
constexpr qsizetype MaxNameBytes = 255;
const QString TrashInfoSuffix = QStringLiteral(".trashinfo");

// A trash name whose info file's name still fits: characters are taken from
// the end of the name before its extension (or of the name, when the
// extension is long), whole code points at a time. The info record keeps
// the full original path, so the entry is put back under its own name.
QString fittedTrashName(const QString& name)
{
    const auto bytesOf = [](const QString& text) { return QFile::encodeName(text).size(); };
    if (bytesOf(name + TrashInfoSuffix) <= MaxNameBytes) return name;
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString extension = dot > 0 && name.size() - dot <= 16 ? name.mid(dot) : QString();
    QString stem = name.left(name.size() - extension.size());
    while (!stem.isEmpty() && bytesOf(stem + extension + TrashInfoSuffix) > MaxNameBytes) {
        stem.chop(stem.size() >= 2 && stem.back().isLowSurrogate() ? 2 : 1);
    }
    return stem + extension;
}

// Claims a name in the trash by creating its info file, which no other
// trashing can then take; the name is returned and the file left open in
// `info`.
QString claimTrashName(const QString& trash, const QString& name, QFile& info)
{
    for (int n = 1;; ++n) {
        const QString candidate = fittedTrashName(n == 1 ? name : QStringLiteral("%1.%2").arg(name).arg(n));
        if (EntryExists(trash + QStringLiteral("/files/") + candidate)) continue;
        info.setFileName(trash + QStringLiteral("/info/") + candidate + QStringLiteral(".trashinfo"));
        if (info.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return candidate;
        if (!info.exists()) return QString();  // the folder cannot be written
    }
}

}  // namespace

bool LiesWithin(const QString& inner, const QString& outer)
{
    std::error_code error;
    const fs::path a = fs::weakly_canonical(pathOf(inner), error).lexically_normal();
    const fs::path b = fs::weakly_canonical(pathOf(outer), error).lexically_normal();
    // Compared name by name: "/" holds everything, "/ab" is not within "/a".
    auto innerPart = a.begin();
    for (const fs::path& part : b) {
        if (part.empty()) continue;  // the empty name after a final "/"
        if (innerPart == a.end() || *innerPart != part) return false;
        ++innerPart;
    }
    return true;
}

bool IsFolderNotLink(const QString& path)
{
    std::error_code error;
    return fs::is_directory(fs::symlink_status(pathOf(path), error));
}

bool EntryExists(const QString& path)
{
    std::error_code error;
    return fs::exists(fs::symlink_status(pathOf(path), error));
}

QStringList SourceEntries(const QString& source)
{
    if (EntryExists(source)) return {source};
    const QString pattern = nameOf(source);
    const bool isPattern = pattern.contains(u'*') || pattern.contains(u'?') || pattern.contains(u'[');
    if (!isPattern) return {};
    const QString folder = source.left(source.size() - pattern.size());
    QStringList entries;
    for (const QString& name : MatchingEntries(folder, QString(), EntryKind::Any))
        if (WildcardMatch(name, pattern)) entries.append(folder + name);
    return entries;
}

bool CopyEntries(const QStringList& sources, const QString& destination)
{
    bool done = true;
    for (const QString& source : sources)
        done = copyOne(source, placeFor(source, destination, sources.size() > 1)) && done;
    return done;
}

bool MoveEntries(const QStringList& sources, const QString& destination)
{
    bool done = true;
    for (const QString& source : sources)
        done = moveOne(source, placeFor(source, destination, sources.size() > 1)) && done;
    return done;
}

bool MoveToTrash(const QString& path)
{
    const QString trash = trashFolder();
    // Made before anything is put there: a trash missing its folders is not
    // a trash a file manager can read.
    if (!QDir().mkpath(trash + QStringLiteral("/files")) || !QDir().mkpath(trash + QStringLiteral("/info")))
        return false;
    QFile::setPermissions(trash, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile info;
    const QString name = claimTrashName(trash, nameOf(path), info);
    if (name.isEmpty()) return false;
    const QByteArray record = "[Trash Info]\nPath=" + QUrl::toPercentEncoding(path, "/") + "\nDeletionDate="
                              + QDateTime::currentDateTime().toString(Qt::ISODate).left(19).toLatin1() + "\n";
    const bool written = info.write(record) == record.size();
    info.close();
    if (written && moveOne(path, trash + QStringLiteral("/files/") + name)) return true;
    info.remove();
    return false;
}

bool RenameEntry(const QString& path, const QString& newName)
{
    std::error_code error;
    const fs::path from = pathOf(path);
    const fs::path to = from.parent_path() / fs::path(newName.toStdString());
    if (newName.isEmpty() || fs::exists(fs::symlink_status(to, error))) return false;
    fs::rename(from, to, error);
    return !error;
}

bool RemovePermanently(const QString& path)
{
    std::error_code error;
    fs::remove_all(pathOf(path), error);
    return !error;
}

bool RemoveEmptyFolder(const QString& path, QString& error)
{
    std::error_code code;
    // A file or a link of that name is no folder and stays.
    if (!fs::is_directory(fs::symlink_status(pathOf(path), code)))
        code = code ? code : std::make_error_code(std::errc::not_a_directory);
    else
        fs::remove(pathOf(path), code);
    if (code) error = QString::fromStdString(code.message());
    return !code;
}

bool CreateFolder(const QString& path)
{
    return QDir().mkpath(path);
}

int FileAttributeBits(const std::filesystem::file_status& status, const QString& path)
{
    using std::filesystem::file_type;
    using std::filesystem::perms;
    int bits = 0;
    if ((status.permissions() & perms::owner_write) == perms::none) bits |= FileAttributes::ReadOnly;
    if (QFileInfo(path).fileName().startsWith(u'.')) bits |= FileAttributes::Hidden;
    if (status.type() == file_type::directory)
        bits |= FileAttributes::Folder;
    else if (status.type() != file_type::regular)
        bits |= FileAttributes::System;
    return bits;
}

bool SetFileAttributes(const QString& path, int attributes)
{
    std::error_code error;
    if (attributes & FileAttributes::ReadOnly)
        fs::permissions(pathOf(path),
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove,
                        error);
    else
        fs::permissions(pathOf(path), fs::perms::owner_write, fs::perm_options::add, error);
    return !error;
}

bool IsRunnableFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile()) return false;
    if (info.suffix().compare(QStringLiteral("desktop"), Qt::CaseInsensitive) == 0) return true;
    if (info.permissions() & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther)) return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray start = file.read(4);
    return start.startsWith("\x7f"
                            "ELF")
           || start.startsWith("#!") || start.startsWith("MZ");
}

}  // namespace qoz::platform
