#include "platform/backup_copy.h"

#include "platform/file_listing.h"

#include <QFile>

#include <filesystem>
#include <system_error>

namespace qoz::platform {

namespace fs = std::filesystem;

namespace {

fs::path pathOf(const QString& path)
{
    return fs::path(NativePath(path).toStdString());
}

// True when the file was copied or did not need to be; `error` says why not.
// The copy keeps the bytes of the source's name, also of a name that is not
// UTF-8.
bool copyWhenNewer(const fs::path& from, const fs::path& to, bool& copied, std::error_code& error)
{
    copied = false;
    // Followed through links: a link leading nowhere fails here.
    const fs::file_status status = fs::status(from, error);
    if (error) return false;
    if (!fs::is_regular_file(status)) {
        error = std::make_error_code(std::errc::not_supported);
        return false;
    }
    const fs::file_time_type modified = fs::last_write_time(from, error);
    if (error) return false;
    std::error_code absent;
    if (fs::exists(to, absent) && fs::last_write_time(to, absent) >= modified && !absent) return true;
    fs::create_directories(to.parent_path(), error);
    if (error) return false;
    if (!fs::copy_file(from, to, fs::copy_options::overwrite_existing, error)) return false;
    copied = true;
    fs::last_write_time(to, modified, error);
    return !error;
}

}  // namespace

BackupOutcome BackUpNewerFiles(const QString& folder, const QString& patterns, const QString& destination,
                               const BackupProgress& progress)
{
    BackupOutcome outcome;
    const QString base = folder.endsWith(u'/') ? folder : folder + u'/';
    const QString into = destination.endsWith(u'/') ? destination : destination + u'/';
    // The destination is made even when nothing is copied yet: a backup
    // names where copies will be kept.
    std::error_code unmade;
    fs::create_directories(pathOf(into), unmade);
    const QByteArray nativeBase = NativePath(base);
    const QByteArray nativeInto = NativePath(into);
    const QStringList files = MatchingEntriesBelow(base, patterns, EntryKind::Files);
    for (qsizetype i = 0; i < files.size(); ++i) {
        bool copied = false;
        std::error_code error;
        const QByteArray source = NativePath(base + files[i]);
        const QByteArray relative = source.startsWith(nativeBase) ? source.mid(nativeBase.size())
                                                                  : QFile::encodeName(files[i]);
        const fs::path from(source.toStdString());
        const fs::path to((nativeInto + relative).toStdString());
        if (!copyWhenNewer(from, to, copied, error))
            outcome.failed.append(files[i] + QStringLiteral(": ") + QString::fromLocal8Bit(error.message()));
        outcome.copied += copied ? 1 : 0;
        if (progress) progress(i + 1, files.size());
    }
    return outcome;
}

}  // namespace qoz::platform
