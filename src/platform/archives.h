#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Archives written and read through libarchive. Names inside archives are
// "/"-separated and relative; paths outside are absolute file-system paths.
namespace qoz::platform {

// What can be written, chosen by the archive's name. ReadOnly: archives
// that can be read but not written (LZH, CAB, RAR, GCA, ARJ).
enum class ArchiveFormat { Unknown, ReadOnly, Zip, SevenZip, Tar, TarGzip, TarBzip2, TarXz, TarCompress };

// The format a file name's ending asks for, without regard to letter case:
// .zip, .7z, .tar, .tar.gz/.tgz, .tar.bz2/.tbz/.tbz2/.tb2, .tar.xz/.txz,
// .tar.z/.taz/.z (compress). Unknown for any other ending.
ArchiveFormat ArchiveFormatOf(const QString& path);

// A file-system entry and the name it is stored under.
struct ArchiveMember {
    QString path;
    QString name;
};

// Heard between entries, never while libarchive works: the work done so far
// of the whole (entries for writing, bytes of the archive for reading).
using ArchiveProgress = std::function<void(qint64 done, qint64 total)>;

struct ArchiveOutcome {
    enum class Status {
        Done,          // written or read, perhaps with entries left out
        NotAnArchive,  // nothing that libarchive can read
        Failed,        // the archive could not be written or read as a whole
    };
    Status status = Status::Done;
    QString error;  // why, when Failed or NotAnArchive
    // Entries left out, each as "name: reason" (libarchive's words).
    QStringList failed;
    // Entries that would have been written outside the destination (a name
    // with "..", an absolute name, a link that leads out of it, or a path
    // through a link already there): not written.
    QStringList refused;
    // Entries that are devices, named pipes or sockets: never made, as
    // such a node would let the archive reach what the system guards.
    QStringList notFiles;
};

// Writes the members into a new archive that replaces `archive` only when
// it was written whole. A folder member stores the folder alone; symbolic
// links are stored as links. Names are stored as UTF-8 (with the UTF-8 flag
// in zip archives).
ArchiveOutcome WriteArchive(const QString& archive, ArchiveFormat format, const QList<ArchiveMember>& members,
                            const ArchiveProgress& progress);

// Extracts every entry of any format libarchive reads (zip, 7z, tar and its
// compressions, LZH, CAB, RAR, ISO …), found by content, into the
// destination folder, which is made when missing. Names that are not UTF-8
// are read as code page 932, as Japanese Windows archivers store them.
// Nothing is written outside the destination. An entry whose data fails its
// check (a zip's CRC) is named in `failed` and not kept; an empty file is
// no archive.
ArchiveOutcome ExtractArchive(const QString& archive, const QString& destination, const ArchiveProgress& progress);

}  // namespace qoz::platform
