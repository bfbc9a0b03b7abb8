/*
 * Checks that extracting an archive writes nothing outside its destination folder. archiveOf turns
 * the input into an archive, either raw bytes or a tar built entry by entry with tarEntry. The
 * archive is written into a fresh folder beside a file that must stay as it is. After
 * platform::ExtractArchive runs, entriesOf lists the folder again, and that listing without the
 * destination must match the one taken before. Each extracted entry must be a regular file, folder
 * or link, and each link that resolves must land inside the destination.
 */
#include "fuzz_engine.h"
#include "fuzz_target.h"
#include "targets.h"

#include "platform/archives.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace qoz::fuzz::targets {

namespace {

// One ustar header and its data. Types: '0' file, '1' hard link, '2'
// symbolic link, '3' character device, '4' block device, '5' folder, '6'
// named pipe.
QByteArray tarEntry(const QByteArray& name, char type, const QByteArray& link, const QByteArray& data)
{
    // The header is always 512 bytes, because field replaces exactly as many bytes as it writes.
    QByteArray header(512, '\0');
    // A value longer than the field is cut to the field's width, so a long name or link target
    // cannot spill into the next field.
    const auto field = [&header](int at, int width, const QByteArray& value) {
        header.replace(at, qMin(width, int(value.size())), value.left(width));
    };
    // Writes width-1 zero-padded octal digits and leaves the last byte NUL; for example, a size of
    // 10 in the 12-byte field becomes 00000000012.
    const auto octal = [&field](int at, int width, qint64 value) {
        field(at, width - 1, QByteArray::number(value, 8).rightJustified(width - 1, '0'));
    };
    field(0, 100, name);
    octal(100, 8, type == '5' ? 0755 : 0644);
    octal(108, 8, 0);
    octal(116, 8, 0);
    octal(124, 12, type == '0' ? data.size() : 0);
    octal(136, 12, 1700000000);
    header[156] = type;
    field(157, 100, link);
    field(257,
          8,
          QByteArray("ustar\0"
                     "00",
                     8));
    octal(329, 8, 1);
    octal(337, 8, 3);
    // The checksum is summed with its own field set to eight spaces, then written as six octal
    // digits, a NUL and a space.
    field(148, 8, "        ");
    int sum = 0;
    for (const char c : header) sum += quint8(c);
    field(148, 8, QByteArray::number(sum, 8).rightJustified(6, '0') + QByteArray("\0 ", 2));
    if (type != '0') return header;
    // Only files carry data, padded to whole 512-byte blocks: 1 byte gets 511 zeros, and 512 bytes
    // get none.
    return header + data + QByteArray((512 - data.size() % 512) % 512, '\0');
}

// The input as an archive: "RAW\n" and the archive's bytes as they are
// (any format libarchive reads), or a tar made of one entry a line:
// "f name=data", "d name", "l name>target", "h name>target", "p name",
// "c name", "b name".
QByteArray archiveOf(QByteArrayView input)
{
    if (input.startsWith("RAW\n")) return input.sliced(4).toByteArray();
    QByteArray tar;
    for (const QByteArray& line : input.toByteArray().split('\n')) {
        // A line needs a type letter, a separator and at least one name byte; the separator byte
        // itself is skipped unread, and lines with an unknown letter fall through to default.
        if (line.size() < 3) continue;
        const QByteArray rest = line.mid(2);
        const qsizetype equals = rest.indexOf('=');
        const qsizetype arrow = rest.indexOf('>');
        switch (line[0]) {
        case 'f':
            tar += tarEntry(rest.left(equals), '0', {}, equals < 0 ? QByteArray() : rest.mid(equals + 1));
            break;
        case 'd':
            tar += tarEntry(rest, '5', {}, {});
            break;
        case 'l':
        case 'h':
            tar += tarEntry(
                rest.left(arrow), line[0] == 'l' ? '2' : '1', arrow < 0 ? QByteArray() : rest.mid(arrow + 1), {});
            break;
        case 'p':
            tar += tarEntry(rest, '6', {}, {});
            break;
        case 'c':
            tar += tarEntry(rest, '3', {}, {});
            break;
        case 'b':
            tar += tarEntry(rest, '4', {}, {});
            break;
        default:
            break;
        }
    }
    // Two zero blocks end the tar.
    return tar + QByteArray(1024, '\0');
}

QStringList entriesOf(const QString& folder)
{
    QStringList names;
    QDirIterator it(
        folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) names.append(QDir(folder).relativeFilePath(it.next()));
    // Sorting lets the before and after listings compare equal whatever order the iterator visits
    // entries in.
    names.sort();
    return names;
}

bool inside(const QString& path, const QString& root)
{
    // The slash keeps a sibling such as dest2 from counting as inside dest.
    return path == root || path.startsWith(root + u'/');
}

}  // namespace

void archives(QByteArrayView input)
{
    const QString place = sandboxFolder() + QStringLiteral("/archives");
    QDir(place).removeRecursively();
    expect(QDir().mkpath(place + QStringLiteral("/outside")), "the private folder can be made");
    const QString archive = place + QStringLiteral("/in.archive");
    const QString untouched = place + QStringLiteral("/outside/keep");
    {
        // Both files close at the end of this block, so their bytes are written before anything is
        // listed or extracted.
        QFile out(archive);
        expect(out.open(QIODevice::WriteOnly), "the archive can be written to the private folder");
        out.write(archiveOf(input));
        QFile keep(untouched);
        expect(keep.open(QIODevice::WriteOnly) && keep.write("keep") == 4, "a file beside can be written");
    }
    const QStringList before = entriesOf(place);
    const QString destination = place + QStringLiteral("/dest");
    platform::ExtractArchive(archive, destination, {});

    // Nothing outside the destination changed …
    QStringList after = entriesOf(place);
    // Drops the destination and everything under it; what remains must equal the listing taken
    // before extraction.
    after.removeIf([](const QString& name) { return name == u"dest" || name.startsWith(QStringLiteral("dest/")); });
    expect(after == before, "nothing is written beside the destination");
    QFile keep(untouched);
    expect(keep.open(QIODevice::ReadOnly) && keep.readAll() == "keep", "a file outside keeps its content");
    // … and inside it are files, folders and links that stay inside.
    const QString root = QFileInfo(destination).canonicalFilePath();
    for (const QString& name : entriesOf(destination)) {
        const QString path = destination + u'/' + name;
        struct stat status {};
        // lstat looks at the entry itself, so a link is seen as a link and not as what it points
        // to.
        expect(::lstat(QFile::encodeName(path).constData(), &status) == 0, "an extracted entry can be looked at");
        expect(S_ISREG(status.st_mode) || S_ISDIR(status.st_mode) || S_ISLNK(status.st_mode),
               "no device, named pipe or socket is extracted");
        if (!S_ISLNK(status.st_mode)) continue;
        const QString target = QFileInfo(path).canonicalFilePath();
        // An empty canonical path means the link's target does not exist, which is allowed.
        expect(target.isEmpty() || inside(target, root), "an extracted link leads nowhere outside the destination");
    }
}

}  // namespace qoz::fuzz::targets
