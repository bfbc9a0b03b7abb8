#include "platform/archives.h"

#include "text/codepage932.h"
#include "platform/file_listing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <archive.h>
#include <archive_entry.h>

#include <fcntl.h>
#include <locale.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace qoz::platform {

namespace {

using Handle = std::unique_ptr<archive, int (*)(archive*)>;

// The error number libarchive gives data it cannot read as any format it
// knows (ARCHIVE_ERRNO_FILE_FORMAT, kept out of its public header).
#ifdef EFTYPE
constexpr int FileFormatError = EFTYPE;
#else
constexpr int FileFormatError = EILSEQ;
#endif
using Entry = std::unique_ptr<archive_entry, void (*)(archive_entry*)>;

// libarchive converts names between archives and the file system through
// the C library's character type. Pinned to UTF-8 on this thread while
// libarchive works, names reach the file system as UTF-8 (as Qt names
// files) whatever the user's locale, and reach us as UTF-8 from any archive
// that says how its names are written.
class Utf8Names {
public:
    Utf8Names() : utf8_(newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr))) {}
    ~Utf8Names()
    {
        if (utf8_) freelocale(utf8_);
    }
    Utf8Names(const Utf8Names&) = delete;
    Utf8Names& operator=(const Utf8Names&) = delete;

    bool enter()
    {
        if (utf8_) previous_ = uselocale(utf8_);
        return true;
    }
    void leave()
    {
        if (utf8_) uselocale(previous_);
    }

private:
    locale_t utf8_;
    locale_t previous_ = LC_GLOBAL_LOCALE;
};

// libarchive's guards against entries that leave the destination work on
// names relative to the current folder, so extraction runs inside the
// destination; the process's own folder is back whenever control leaves
// libarchive (progress reports run the program's procedures).
class ExtractionPlace {
public:
    explicit ExtractionPlace(const QString& destination)
        : destination_(::open(QFile::encodeName(destination).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC)),
          home_(::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC))
    {}
    ~ExtractionPlace()
    {
        if (destination_ >= 0) ::close(destination_);
        if (home_ >= 0) ::close(home_);
    }
    ExtractionPlace(const ExtractionPlace&) = delete;
    ExtractionPlace& operator=(const ExtractionPlace&) = delete;

    bool usable() const { return destination_ >= 0 && home_ >= 0; }
    bool enter()
    {
        names_.enter();
        return ::fchdir(destination_) == 0;
    }
    void leave()
    {
        (void)::fchdir(home_);
        names_.leave();
    }

private:
    int destination_;
    int home_;
    Utf8Names names_;
};

template <typename Place>
struct Inside {
    explicit Inside(Place& place) : place(place) { entered = place.enter(); }
    ~Inside() { place.leave(); }
    Inside(const Inside&) = delete;
    Inside& operator=(const Inside&) = delete;
    Place& place;
    bool entered;
};

QString errorOf(archive* a)
{
    const char* text = archive_error_string(a);
    return text ? QString::fromUtf8(text) : QStringLiteral("error %1").arg(archive_errno(a));
}

// Windows archivers store names in the ANSI code page unless they mark
// them as UTF-8; on Japanese systems that is code page 932. A name that is
// well-formed UTF-8 is taken as UTF-8, as program files are.
QString decodedName(const char* raw)
{
    if (!raw) return {};
    const QByteArray bytes(raw);
    return text::isValidUtf8(bytes) ? QString::fromUtf8(bytes) : text::fromCodePage932(bytes);
}

bool climbs(const QString& name)
{
    const QStringList parts = name.split(u'/');
    return parts.contains(QStringLiteral(".."));
}

// A link's target is read from the folder the link is in.
bool linkLeaves(const QString& name, const QString& target)
{
    if (target.startsWith(u'/')) return true;
    const QString folder = name.left(name.lastIndexOf(u'/') + 1);
    const QString clean = QDir::cleanPath(folder + target);
    return clean == u".." || clean.startsWith(QStringLiteral("../"));
}

// A folder on the way to the entry that is a link already there: writing
// through it could land anywhere.
bool passesThroughLink(const QString& destination, const QString& name)
{
    const QStringList parts = QDir::cleanPath(name).split(u'/', Qt::SkipEmptyParts);
    QString path = destination;
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        path += u'/' + parts[i];
        if (QFileInfo(path).isSymLink()) return true;
    }
    return false;
}

bool leavesDestination(const QString& destination, archive_entry* entry, const QString& name)
{
    if (name.startsWith(u'/') || climbs(name) || passesThroughLink(destination, name)) return true;
    if (const char* hardlink = archive_entry_hardlink(entry)) {
        const QString target = decodedName(hardlink);
        if (target.startsWith(u'/') || climbs(target)) return true;
    }
    if (archive_entry_filetype(entry) == AE_IFLNK) {
        if (linkLeaves(name, decodedName(archive_entry_symlink(entry)))) return true;
    }
    return false;
}

// Devices, named pipes and sockets: libarchive makes them as they are
// named (a device node when run as root), so they are left out by type.
bool isSpecialFile(archive_entry* entry)
{
    switch (archive_entry_filetype(entry)) {
    case AE_IFCHR:
    case AE_IFBLK:
    case AE_IFIFO:
    case AE_IFSOCK:
        return true;
    default:
        return false;
    }
}

// Names as UTF-8, whatever the archive stored.
void settleNames(archive_entry* entry, const QString& name)
{
    archive_entry_copy_pathname(entry, name.toUtf8().constData());
    if (const char* hardlink = archive_entry_hardlink(entry))
        archive_entry_copy_hardlink(entry, decodedName(hardlink).toUtf8().constData());
    if (archive_entry_filetype(entry) == AE_IFLNK) {
        if (const char* target = archive_entry_symlink(entry))
            archive_entry_copy_symlink(entry, decodedName(target).toUtf8().constData());
    }
}

// Copies an entry's data; false when the archive cannot be read any further.
bool copyData(archive* reader, archive* writer, QString& error, bool& readable)
{
    readable = true;
    for (;;) {
        const void* block = nullptr;
        size_t size = 0;
        la_int64_t offset = 0;
        const int read = archive_read_data_block(reader, &block, &size, &offset);
        if (read == ARCHIVE_EOF) return true;
        // A warning here is data that fails its check (a zip's CRC, a size
        // that does not match): the entry is damaged, the archive readable.
        if (read != ARCHIVE_OK) {
            error = errorOf(reader);
            readable = read != ARCHIVE_FATAL;
            return false;
        }
        if (archive_write_data_block(writer, block, size, offset) < ARCHIVE_WARN) {
            error = errorOf(writer);
            return false;
        }
    }
}

bool configureWriter(archive* writer, ArchiveFormat format)
{
    int status = ARCHIVE_OK;
    switch (format) {
    case ArchiveFormat::Zip:
        status = archive_write_set_format_zip(writer);
        // With UTF-8 named, non-ASCII names carry the zip's UTF-8 flag.
        if (status == ARCHIVE_OK) status = archive_write_set_format_option(writer, "zip", "hdrcharset", "UTF-8");
        return status == ARCHIVE_OK;
    case ArchiveFormat::SevenZip:
        return archive_write_set_format_7zip(writer) == ARCHIVE_OK;
    case ArchiveFormat::Tar:
    case ArchiveFormat::TarGzip:
    case ArchiveFormat::TarBzip2:
    case ArchiveFormat::TarXz:
    case ArchiveFormat::TarCompress:
        status = archive_write_set_format_pax_restricted(writer);
        break;
    case ArchiveFormat::Unknown:
    case ArchiveFormat::ReadOnly:
        return false;
    }
    if (status != ARCHIVE_OK) return false;
    switch (format) {
    case ArchiveFormat::TarGzip:
        return archive_write_add_filter_gzip(writer) == ARCHIVE_OK;
    case ArchiveFormat::TarBzip2:
        return archive_write_add_filter_bzip2(writer) == ARCHIVE_OK;
    case ArchiveFormat::TarXz:
        return archive_write_add_filter_xz(writer) == ARCHIVE_OK;
    case ArchiveFormat::TarCompress:
        return archive_write_add_filter_compress(writer) == ARCHIVE_OK;
    default:
        return true;
    }
}

// The file's content into the entry; false when the archive is broken.
bool writeContent(archive* writer, QFile& file, const QString& name, ArchiveOutcome& outcome)
{
    constexpr qint64 ChunkSize = 64 * 1024;
    QByteArray chunk(ChunkSize, Qt::Uninitialized);
    for (;;) {
        const qint64 read = file.read(chunk.data(), ChunkSize);
        if (read == 0) return true;
        if (read < 0) {
            outcome.failed.append(name + QStringLiteral(": ") + file.errorString());
            return true;
        }
        if (archive_write_data(writer, chunk.constData(), size_t(read)) < 0) {
            outcome.status = ArchiveOutcome::Status::Failed;
            outcome.error = errorOf(writer);
            return false;
        }
    }
}

struct Suffixes {
    const char16_t* suffix;
    ArchiveFormat format;
};

// Longer endings first, so that ".tar.gz" is not taken for a ".gz".
constexpr Suffixes FormatSuffixes[] = {
    {u".tar.gz", ArchiveFormat::TarGzip}, {u".tgz", ArchiveFormat::TarGzip},  {u".tar.bz2", ArchiveFormat::TarBzip2},
    {u".tbz2", ArchiveFormat::TarBzip2},  {u".tbz", ArchiveFormat::TarBzip2}, {u".tb2", ArchiveFormat::TarBzip2},
    {u".tar.xz", ArchiveFormat::TarXz},   {u".txz", ArchiveFormat::TarXz},    {u".taz", ArchiveFormat::TarCompress},
    {u".z", ArchiveFormat::TarCompress},  {u".tar", ArchiveFormat::Tar},      {u".zip", ArchiveFormat::Zip},
    {u".7z", ArchiveFormat::SevenZip},    {u".lzh", ArchiveFormat::ReadOnly}, {u".lha", ArchiveFormat::ReadOnly},
    {u".cab", ArchiveFormat::ReadOnly},   {u".rar", ArchiveFormat::ReadOnly}, {u".gca", ArchiveFormat::ReadOnly},
    {u".arj", ArchiveFormat::ReadOnly},
};

}  // namespace

ArchiveFormat ArchiveFormatOf(const QString& path)
{
    const QString name = path.mid(path.lastIndexOf(u'/') + 1);
    for (const Suffixes& entry : FormatSuffixes) {
        const QString suffix = QString::fromUtf16(entry.suffix);
        if (name.size() > suffix.size() && name.endsWith(suffix, Qt::CaseInsensitive)) return entry.format;
    }
    return ArchiveFormat::Unknown;
}

ArchiveOutcome WriteArchive(const QString& archivePath, ArchiveFormat format, const QList<ArchiveMember>& members,
                            const ArchiveProgress& progress)
{
    ArchiveOutcome outcome;
    const auto fail = [&outcome](const QString& error) {
        outcome.status = ArchiveOutcome::Status::Failed;
        outcome.error = error;
        return outcome;
    };
    QDir().mkpath(QFileInfo(archivePath).absolutePath());
    // Written beside the old archive and put in its place when whole.
    QSaveFile file(archivePath);
    if (!file.open(QIODevice::WriteOnly)) return fail(file.errorString());

    Utf8Names names;
    Handle writer(archive_write_new(), archive_write_free);
    Handle disk(archive_read_disk_new(), archive_read_free);
    {
        Inside in(names);
        if (!configureWriter(writer.get(), format)) return fail(errorOf(writer.get()));
        if (archive_write_open_fd(writer.get(), file.handle()) != ARCHIVE_OK) return fail(errorOf(writer.get()));
        archive_read_disk_set_symlink_physical(disk.get());
        archive_read_disk_set_standard_lookup(disk.get());
    }

    for (qsizetype i = 0; i < members.size() && outcome.status == ArchiveOutcome::Status::Done; ++i) {
        {
            Inside in(names);
            const ArchiveMember& member = members[i];
            Entry entry(archive_entry_new(), archive_entry_free);
            // A listed name that is not UTF-8 is read by its own bytes.
            const QByteArray source = NativePath(member.path);
            archive_entry_copy_sourcepath(entry.get(), source.constData());
            archive_entry_copy_pathname(entry.get(), member.name.toUtf8().constData());
            if (archive_read_disk_entry_from_file(disk.get(), entry.get(), -1, nullptr) < ARCHIVE_WARN) {
                outcome.failed.append(member.name + QStringLiteral(": ") + errorOf(disk.get()));
                continue;
            }
            // Only plain files are read: a pipe would wait for a writer.
            QFile content;
            const bool regular = archive_entry_filetype(entry.get()) == AE_IFREG;
            if (regular) {
                const int descriptor = ::open(source.constData(), O_RDONLY | O_CLOEXEC);
                if (descriptor < 0) {
                    outcome.failed.append(member.name + QStringLiteral(": ") + QString::fromLocal8Bit(strerror(errno)));
                    continue;
                }
                content.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
            }
            const int header = archive_write_header(writer.get(), entry.get());
            if (header == ARCHIVE_FATAL) {
                fail(errorOf(writer.get()));
                break;
            }
            if (header < ARCHIVE_WARN) {
                outcome.failed.append(member.name + QStringLiteral(": ") + errorOf(writer.get()));
                continue;
            }
            if (regular && !writeContent(writer.get(), content, member.name, outcome)) break;
            if (archive_write_finish_entry(writer.get()) == ARCHIVE_FATAL) {
                fail(errorOf(writer.get()));
                break;
            }
        }
        if (progress) progress(i + 1, members.size());
    }

    {
        Inside in(names);
        if (archive_write_close(writer.get()) != ARCHIVE_OK && outcome.status == ArchiveOutcome::Status::Done)
            fail(errorOf(writer.get()));
    }
    if (outcome.status != ArchiveOutcome::Status::Done) {
        file.cancelWriting();
        return outcome;
    }
    if (!file.commit()) return fail(file.errorString());
    return outcome;
}

ArchiveOutcome ExtractArchive(const QString& archivePath, const QString& destination, const ArchiveProgress& progress)
{
    ArchiveOutcome outcome;
    const auto fail = [&outcome](ArchiveOutcome::Status status, const QString& error) {
        outcome.status = status;
        outcome.error = error;
        return outcome;
    };
    const qint64 total = QFileInfo(archivePath).size();
    // libarchive reads an empty file as an archive of nothing.
    if (total == 0) return fail(ArchiveOutcome::Status::NotAnArchive, QStringLiteral("The file is empty"));

    Utf8Names names;
    Handle reader(archive_read_new(), archive_read_free);
    {
        Inside in(names);
        archive_read_support_filter_all(reader.get());
        archive_read_support_format_all(reader.get());
        if (archive_read_open_filename(reader.get(), QFile::encodeName(archivePath).constData(), 64 * 1024)
            != ARCHIVE_OK)
            return fail(archive_errno(reader.get()) == FileFormatError ? ArchiveOutcome::Status::NotAnArchive
                                                                       : ArchiveOutcome::Status::Failed,
                        errorOf(reader.get()));
    }

    if (!QDir().mkpath(destination)) return fail(ArchiveOutcome::Status::Failed, destination);
    const QString root = QFileInfo(destination).canonicalFilePath();
    ExtractionPlace place(root);
    if (!place.usable()) return fail(ArchiveOutcome::Status::Failed, QString::fromLocal8Bit(strerror(errno)));

    Handle writer(archive_write_disk_new(), archive_write_free);
    archive_write_disk_set_options(writer.get(),
                                   ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_SECURE_NODOTDOT
                                       | ARCHIVE_EXTRACT_SECURE_SYMLINKS | ARCHIVE_EXTRACT_SECURE_NOABSOLUTEPATHS);
    archive_write_disk_set_standard_lookup(writer.get());

    QStringList links;
    bool readable = true;
    for (bool first = true; readable; first = false) {
        {
            Inside in(place);
            if (!in.entered) return fail(ArchiveOutcome::Status::Failed, QString::fromLocal8Bit(strerror(errno)));
            archive_entry* entry = nullptr;
            const int header = archive_read_next_header(reader.get(), &entry);
            if (header == ARCHIVE_EOF) break;
            if (header == ARCHIVE_FATAL) {
                if (first && archive_errno(reader.get()) == FileFormatError)
                    return fail(ArchiveOutcome::Status::NotAnArchive, errorOf(reader.get()));
                fail(ArchiveOutcome::Status::Failed, errorOf(reader.get()));
                break;
            }
            const QString name = decodedName(archive_entry_pathname(entry));
            if (header < ARCHIVE_WARN) {
                outcome.failed.append(name + QStringLiteral(": ") + errorOf(reader.get()));
                continue;
            }
            if (leavesDestination(root, entry, name)) {
                outcome.refused.append(name);
                continue;
            }
            if (isSpecialFile(entry)) {
                outcome.notFiles.append(name);
                continue;
            }
            settleNames(entry, name);
            if (archive_write_header(writer.get(), entry) < ARCHIVE_WARN) {
                outcome.failed.append(name + QStringLiteral(": ") + errorOf(writer.get()));
                continue;
            }
            if (archive_entry_filetype(entry) == AE_IFLNK) links.append(name);
            QString error;
            const bool copied = copyData(reader.get(), writer.get(), error, readable);
            if (!copied) outcome.failed.append(name + QStringLiteral(": ") + error);
            if (archive_write_finish_entry(writer.get()) < ARCHIVE_WARN && copied)
                outcome.failed.append(name + QStringLiteral(": ") + errorOf(writer.get()));
            // What did not arrive whole is not kept as if it had.
            if (!copied && archive_entry_filetype(entry) == AE_IFREG)
                QFile::remove(root + u'/' + QDir::cleanPath(name));
            if (!readable) fail(ArchiveOutcome::Status::Failed, error);
        }
        if (progress) progress(archive_filter_bytes(reader.get(), -1), total);
    }
    {
        // Folder times and modes are set last, relative to the destination.
        Inside in(place);
        archive_write_close(writer.get());
    }

    // Links are checked on their way in by their text; one that leads out
    // through another link made after it is caught here, where all are.
    for (const QString& name : links) {
        const QString link = root + u'/' + QDir::cleanPath(name);
        const QString target = QFileInfo(link).canonicalFilePath();
        if (!target.isEmpty() && target != root && !target.startsWith(root + u'/')) {
            QFile::remove(link);
            outcome.refused.append(name);
        }
    }
    if (progress) progress(total, total);
    return outcome;
}

}  // namespace qoz::platform
