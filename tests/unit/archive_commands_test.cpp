#include "folder_listing.h"
#include "private_user_folders.h"
#include "test_platform.h"

#include "interpreter/protection.h"
#include "text/codepage932.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace qoz::testing {
namespace {

using namespace Qt::StringLiterals;

QByteArray read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void setModified(const QString& path, const QDateTime& time)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

QString located(const QString& message, int number)
{
    return message + u"\r\n［test.qoz 1行目 エラー番号"_s + QString::number(number) + u'］';
}

// A working folder holding a small tree under "data", with a Japanese name
// two folders down and an empty folder.
struct Fixture {
    Fixture()
    {
        write(path(u"data/a.txt"_s), "A");
        write(path(u"data/b.log"_s), "B");
        write(path(u"data/sub/深い/日本語.txt"_s), "日本語の中身");
        QDir().mkpath(path(u"data/sub/empty"_s));
        t.engine->launch.workingFolder = folder.path();
    }
    QString path(const QString& name) const { return QDir(folder.path()).filePath(name); }

    PrivateUserFolders user;
    QTemporaryDir folder;
    TestEngine t;
};

const QStringList dataListing = {
    u"data/"_s,
    u"data/a.txt=A"_s,
    u"data/b.log=B"_s,
    u"data/sub/"_s,
    u"data/sub/empty/"_s,
    u"data/sub/深い/"_s,
    u"data/sub/深い/日本語.txt=日本語の中身"_s,
};

// A zip archive written byte by byte, stored without compression, so that
// a test can put in it what no archiver would: names with "..", absolute
// names, links out of the folder, names in code page 932 without the UTF-8
// flag.
struct ZipEntry {
    QByteArray name;
    QByteArray data;
    bool utf8Flag = false;
    quint32 mode = 0100644;
    bool damaged = false;  // the data does not match the CRC stored for it
};

quint32 crc32(const QByteArray& data)
{
    quint32 crc = 0xFFFFFFFF;
    for (const char c : data) {
        crc ^= quint8(c);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray zipOf(const QList<ZipEntry>& entries)
{
    const auto u16 = [](QByteArray& out, quint32 value) {
        out.append(char(value & 0xFF));
        out.append(char((value >> 8) & 0xFF));
    };
    const auto u32 = [&u16](QByteArray& out, quint32 value) {
        u16(out, value & 0xFFFF);
        u16(out, value >> 16);
    };
    QByteArray archive;
    QByteArray directory;
    for (const ZipEntry& entry : entries) {
        const quint32 offset = quint32(archive.size());
        const quint32 crc = crc32(entry.data) ^ (entry.damaged ? 1u : 0u);
        const quint32 size = quint32(entry.data.size());
        const quint32 flags = entry.utf8Flag ? 0x800 : 0;
        u32(archive, 0x04034B50);
        u16(archive, 10);  // version needed
        u16(archive, flags);
        u16(archive, 0);       // stored
        u16(archive, 0);       // time
        u16(archive, 0x5821);  // 2024-01-01
        u32(archive, crc);
        u32(archive, size);
        u32(archive, size);
        u16(archive, quint32(entry.name.size()));
        u16(archive, 0);
        archive += entry.name + entry.data;

        u32(directory, 0x02014B50);
        u16(directory, 0x031E);  // made on Unix, so the mode below counts
        u16(directory, 10);
        u16(directory, flags);
        u16(directory, 0);
        u16(directory, 0);
        u16(directory, 0x5821);
        u32(directory, crc);
        u32(directory, size);
        u32(directory, size);
        u16(directory, quint32(entry.name.size()));
        u16(directory, 0);  // extra
        u16(directory, 0);  // comment
        u16(directory, 0);  // disk
        u16(directory, 0);  // internal attributes
        u32(directory, entry.mode << 16);
        u32(directory, offset);
        directory += entry.name;
    }
    const quint32 directoryOffset = quint32(archive.size());
    archive += directory;
    u32(archive, 0x06054B50);
    u16(archive, 0);
    u16(archive, 0);
    u16(archive, quint32(entries.size()));
    u16(archive, quint32(entries.size()));
    u32(archive, quint32(directory.size()));
    u32(archive, directoryOffset);
    u16(archive, 0);
    return archive;
}

constexpr quint32 LinkMode = 0120777;

TEST(ArchiveCommands, RoundTripsKeepContentsFoldersAndNames)
{
    struct Case {
        QString archive;
        QByteArray magic;  // the format's mark, at `at`
        int at;
    };
    const Case cases[] = {
        {u"out.zip"_s, QByteArray("PK\x03\x04", 4), 0},
        {u"out.7z"_s, QByteArray("7z\xBC\xAF\x27\x1C", 6), 0},
        {u"out.tar.gz"_s, QByteArray("\x1F\x8B", 2), 0},
        {u"out.TGZ"_s, QByteArray("\x1F\x8B", 2), 0},
        {u"out.tar.bz2"_s, QByteArray("BZh"), 0},
        {u"out.tar.xz"_s,
         QByteArray("\xFD"
                    "7zXZ",
                    5),
         0},
        {u"out.taz"_s, QByteArray("\x1F\x9D", 2), 0},
        {u"out.tar"_s, QByteArray("ustar"), 257},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.archive.toStdString());
        Fixture f;
        const QString here = QDir::currentPath();
        f.t.run(u"「data」を「"_s + c.archive + u"」に圧縮\r\n「"_s + c.archive + u"」を「展開/先」に解凍"_s);
        EXPECT_EQ(f.t.platform.errors(), QStringList());
        EXPECT_EQ(read(f.path(c.archive)).mid(c.at, c.magic.size()), c.magic);
        QStringList expected = {u"先/"_s};
        for (const QString& entry : dataListing) expected.append(u"先/"_s + entry);
        EXPECT_EQ(listing(f.path(u"展開"_s)), expected);
        // Extraction works inside the destination and comes back.
        EXPECT_EQ(QDir::currentPath(), here);
    }
}

// A name that is not ASCII is written as UTF-8 and marked so: the zip's
// UTF-8 flag (bit 11) is set in its local header.
TEST(ArchiveCommands, ZipNamesCarryTheUtf8Flag)
{
    Fixture f;
    f.t.run(u"「data/sub」を「out.zip」に圧縮"_s);
    EXPECT_EQ(f.t.platform.errors(), QStringList());
    const QByteArray zip = read(f.path(u"out.zip"_s));
    const QByteArray name = u"sub/深い/日本語.txt"_s.toUtf8();
    const qsizetype at = zip.indexOf(name);
    ASSERT_GE(at, 30);
    const qsizetype header = at - 30;
    EXPECT_EQ(zip.mid(header, 4), QByteArray("PK\x03\x04", 4));
    EXPECT_TRUE(quint8(zip[header + 7]) & 0x08) << "flags " << int(quint8(zip[header + 6]));
}

// What the sources name decides the names inside the archive: a pattern's
// files by their own names, a list from the folder they share, a folder
// under its own name, and a から folder as the place names start from.
TEST(ArchiveCommands, SourcesNameTheEntries)
{
    struct Case {
        const char16_t* program;
        QStringList extracted;
    };
    const Case cases[] = {
        {u"「data/*.txt」を「x.zip」に圧縮", {u"a.txt=A"_s}},
        {u"「data\\a.txt,data\\sub\\深い\\日本語.txt」を「x.zip」に圧縮",
         {u"a.txt=A"_s, u"sub/"_s, u"sub/深い/"_s, u"sub/深い/日本語.txt=日本語の中身"_s}},
        {u"「data/b.log、data/sub/empty」を「x.zip」に圧縮", {u"b.log=B"_s, u"sub/"_s, u"sub/empty/"_s}},
        {u"「data」から「sub/深い」を「x.zip」に圧縮",
         {u"sub/"_s, u"sub/深い/"_s, u"sub/深い/日本語.txt=日本語の中身"_s}},
        {u"「data」から「*.log」を「x.zip」に圧縮", {u"b.log=B"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.program).toStdString());
        Fixture f;
        f.t.run(QString::fromUtf16(c.program) + u"\r\n「x.zip」を「x」に解凍"_s);
        EXPECT_EQ(f.t.platform.errors(), QStringList());
        EXPECT_EQ(listing(f.path(u"x"_s)), c.extracted);
    }

    // An archive that its own sources take in is not stored in itself.
    Fixture f;
    f.t.run(u"「data/*.txt」を「data/all.zip」に圧縮\r\n「data」を「data/all.zip」に圧縮\r\n"_s
            u"「data/all.zip」を「x」に解凍"_s);
    EXPECT_EQ(f.t.platform.errors(), QStringList());
    EXPECT_EQ(listing(f.path(u"x"_s)), dataListing);
}

// The list of several sources is kept in memory: files named like the
// list files archivers once read ("<second>.tmp") stay as they are, and
// nothing but the archive is added.
TEST(ArchiveCommands, CompressingWritesNothingButTheArchive)
{
    Fixture f;
    for (int second = 0; second < 60; ++second)
        write(f.path(QString::number(second) + u".tmp"_s), "mine " + QByteArray::number(second));
    const QStringList before = listing(f.folder.path());
    f.t.run(u"「data/a.txt,data/b.log」を「out/x.zip」に圧縮"_s);
    EXPECT_EQ(f.t.platform.errors(), QStringList());
    QStringList after = listing(f.folder.path());
    EXPECT_EQ(after.filter(QRegularExpression(u"^out/"_s)).size(), 2);  // "out/" and "out/x.zip=…"
    after.removeIf([](const QString& entry) { return entry.startsWith(u"out/"_s); });
    EXPECT_EQ(after, before);
}

// 解凍 finds the format by the content: an archive under a wrong name is
// extracted; a file that is no archive is of an unknown format unless its
// name says it is an archive, when it is a broken one.
TEST(ArchiveCommands, ExtractionFindsTheFormatByContent)
{
    {
        Fixture f;
        f.t.run(u"「data/a.txt」を「x.7z」に圧縮"_s);
        ASSERT_TRUE(QFile::rename(f.path(u"x.7z"_s), f.path(u"x.dat"_s)));
        f.t.run(u"「x.dat」を「out」に解凍"_s);
        EXPECT_EQ(f.t.platform.errors(), QStringList());
        EXPECT_EQ(listing(f.path(u"out"_s)), QStringList{u"a.txt=A"_s});
    }
    struct Case {
        const char16_t* program;
        QString message;
        int number;
    };
    const Case cases[] = {
        {u"「data/a.txt」を「out」に解凍", u"圧縮形式が不明です。拡張子を指定してください。"_s, 206},
        {u"「broken.zip」を「out」に解凍", u"解凍時にエラーが発生しました。\r\n"_s, 208},
        {u"「none.zip」を「out」に解凍", u"解凍時にエラーが発生しました。\r\n%1が見つかりません。"_s, 208},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.program).toStdString());
        Fixture f;
        write(f.path(u"broken.zip"_s), "this is no zip archive at all");
        f.t.run(QString::fromUtf16(c.program));
        const QStringList errors = f.t.platform.errors();
        ASSERT_EQ(errors.size(), 1);
        if (c.message.contains(u"%1"_s))
            EXPECT_EQ(errors[0], located(c.message.arg(f.path(u"none.zip"_s)), c.number));
        else if (c.number == 206)
            EXPECT_EQ(errors[0], located(c.message, c.number));
        else
            EXPECT_TRUE(errors[0].startsWith(c.message) && errors[0].endsWith(u"エラー番号208］"_s))
                << errors[0].toStdString();
        EXPECT_FALSE(QFileInfo::exists(f.path(u"out"_s)));
    }
}

// A ustar archive of entries given by type, for what no test may make on
// disk itself: devices and named pipes.
struct TarEntry {
    QByteArray name;
    char type;  // '0' file, '3' character device, '4' block device, '6' named pipe
    QByteArray data;
};

QByteArray tarOf(const QList<TarEntry>& entries)
{
    QByteArray archive;
    for (const TarEntry& entry : entries) {
        QByteArray header(512, '\0');
        const auto field = [&header](int at, const QByteArray& value) { header.replace(at, value.size(), value); };
        const auto octal = [&field](int at, int width, qint64 value) {
            field(at, QByteArray::number(value, 8).rightJustified(width - 1, '0'));
        };
        field(0, entry.name);
        octal(100, 8, entry.type == '0' ? 0644 : 0666);
        octal(108, 8, 0);
        octal(116, 8, 0);
        octal(124, 12, entry.data.size());
        octal(136, 12, 1700000000);
        header[156] = entry.type;
        field(257,
              QByteArray("ustar\0"
                         "00",
                         8));
        octal(329, 8, 1);  // major 1, minor 3: what /dev/null is
        octal(337, 8, 3);
        field(148, "        ");
        int sum = 0;
        for (const char c : header) sum += quint8(c);
        field(148, QByteArray::number(sum, 8).rightJustified(6, '0') + QByteArray("\0 ", 2));
        archive += header + entry.data;
        archive += QByteArray((512 - entry.data.size() % 512) % 512, '\0');
    }
    return archive + QByteArray(1024, '\0');
}

// Damaged entries, empty archives and entries that are no files are named
// under error 208; nothing of them is left in the destination, and the
// sound entries are extracted all the same.
TEST(ArchiveCommands, ExtractionKeepsNothingDamagedOrSpecial)
{
    struct Case {
        const char* what;
        QString archive;
        QByteArray content;
        QStringList named;      // each in the message, on a line of its own
        QStringList extracted;  // the destination afterwards
    };
    const QString notFile = u"%1（装置やパイプ、ソケットのため書き出していません）"_s;
    const Case cases[] = {
        {"a zip entry failing its CRC",
         u"damaged.zip"_s,
         zipOf({{"good.txt", "fine"}, {"bad.txt", "corrupted content", false, 0100644, true}, {"last.txt", "end"}}),
         {u"bad.txt: "_s},
         {u"good.txt=fine"_s, u"last.txt=end"_s}},
        {"an empty zip file", u"empty.zip"_s, {}, {u"The file is empty"_s}, {}},
        {"devices and a named pipe in a tar",
         u"nodes.tar"_s,
         tarOf({{"plain.txt", '0', "plain"}, {"null", '3', {}}, {"disk", '4', {}}, {"pipe", '6', {}}}),
         {notFile.arg(u"null"_s), notFile.arg(u"disk"_s), notFile.arg(u"pipe"_s)},
         {u"plain.txt=plain"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        write(f.path(c.archive), c.content);
        f.t.run(u"「"_s + c.archive + u"」を「dest」に解凍"_s);
        const QStringList errors = f.t.platform.errors();
        EXPECT_EQ(errors.size(), 1);
        if (errors.size() != 1) continue;
        EXPECT_TRUE(errors[0].startsWith(u"解凍時にエラーが発生しました。\r\n"_s)) << errors[0].toStdString();
        EXPECT_TRUE(errors[0].endsWith(u"エラー番号208］"_s)) << errors[0].toStdString();
        for (const QString& named : c.named)
            EXPECT_TRUE(errors[0].contains(u"\r\n"_s + named)) << named.toStdString() << "\n"
                                                               << errors[0].toStdString();
        // Looked at without opening: a named pipe would block a reader.
        QStringList found;
        for (const QFileInfo& info :
             QDir(f.path(u"dest"_s))
                 .entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
            struct stat status {};
            ASSERT_EQ(::lstat(QFile::encodeName(info.filePath()).constData(), &status), 0);
            found.append(S_ISREG(status.st_mode) ? info.fileName() + u'=' + QString::fromUtf8(read(info.filePath()))
                                                 : info.fileName() + u'?');
        }
        found.sort();
        EXPECT_EQ(found, c.extracted);
    }
}

// Entries that would land outside the destination are refused and named
// under error 208; the others are still extracted.
TEST(ArchiveCommands, ExtractionNeverWritesOutsideTheDestination)
{
    Fixture f;
    const QString root = f.folder.path();
    QDir().mkpath(f.path(u"outside"_s));
    QDir().mkpath(f.path(u"dest"_s));
    // A link the user already has in the destination leads out of it.
    ASSERT_TRUE(QFile::link(f.path(u"outside"_s), f.path(u"dest/pre"_s)));
    const QByteArray absolute = QFile::encodeName(f.path(u"absolute.txt"_s));
    write(f.path(u"hostile.zip"_s),
          zipOf({
              {"good.txt", "fine"},
              {"../escaped.txt", "evil"},
              {absolute, "evil"},
              {"sub/../../climbed.txt", "evil"},
              {"up", "../outside", false, LinkMode},
              {"home", QFile::encodeName(f.path(u"outside"_s)), false, LinkMode},
              {"up/through.txt", "evil"},
              {"pre/via.txt", "evil"},
              // Inside by its text, but through a link made before it that
              // leads back to the destination, out of it.
              {"a/b/back", "../..", false, LinkMode},
              {"chain", "a/b/back/..", false, LinkMode},
              {"deep/ok.txt", "also fine"},
          }));
    f.t.run(u"「hostile.zip」を「dest」に解凍"_s);

    const QStringList errors = f.t.platform.errors();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(u"解凍時にエラーが発生しました。\r\n"_s)) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].endsWith(u"エラー番号208］"_s)) << errors[0].toStdString();
    for (const QString& name : {u"../escaped.txt"_s,
                                QString::fromUtf8(absolute),
                                u"sub/../../climbed.txt"_s,
                                u"up"_s,
                                u"home"_s,
                                u"pre/via.txt"_s,
                                u"chain"_s})
        EXPECT_TRUE(errors[0].contains(u"\r\n"_s + name + u"（展開先の外を指すため書き出していません）"_s))
            << name.toStdString() << "\n"
            << errors[0].toStdString();
    EXPECT_FALSE(errors[0].contains(u"good.txt"_s));

    // The good entries are there; "up" was refused, so "up/through.txt" is
    // a plain folder inside.
    EXPECT_EQ(listing(f.path(u"dest"_s)),
              (QStringList{
                  u"a/"_s,
                  u"a/b/"_s,
                  u"a/b/back->"_s + f.path(u"dest"_s),
                  u"deep/"_s,
                  u"deep/ok.txt=also fine"_s,
                  u"good.txt=fine"_s,
                  u"pre->"_s + f.path(u"outside"_s),
                  u"up/"_s,
                  u"up/through.txt=evil"_s,
              }));
    // Outside the destination nothing changed.
    EXPECT_EQ(listing(f.path(u"outside"_s)), QStringList());
    for (const QString& name : {u"escaped.txt"_s, u"absolute.txt"_s, u"climbed.txt"_s})
        EXPECT_FALSE(QFileInfo::exists(QDir(root).filePath(name))) << name.toStdString();
}

// Names without the UTF-8 flag that are not UTF-8 are code page 932, as
// Japanese Windows archivers write them.
TEST(ArchiveCommands, ZipNamesInCodePage932AreReadAsJapanese)
{
    Fixture f;
    write(f.path(u"sjis.zip"_s),
          zipOf({
              {text::toCodePage932(u"表計算/売上表.txt"_s), "sjis"},
              {u"ユニコード.txt"_s.toUtf8(), "flagged", true},
              {u"フラグなし.txt"_s.toUtf8(), "unflagged utf-8"},
          }));
    f.t.run(u"「sjis.zip」を「out」に解凍"_s);
    EXPECT_EQ(f.t.platform.errors(), QStringList());
    EXPECT_EQ(listing(f.path(u"out"_s)),
              (QStringList{
                  u"フラグなし.txt=unflagged utf-8"_s,
                  u"ユニコード.txt=flagged"_s,
                  u"表計算/"_s,
                  u"表計算/売上表.txt=sjis"_s,
              }));
}

TEST(ArchiveCommands, CompressionReportsWhatItCannotDo)
{
    struct Case {
        const char16_t* program;
        QString message;
        int number;
    };
    const Case cases[] = {
        {u"「data」を「x.lzh」に圧縮", u"LZH形式の圧縮はできません。"_s, 205},
        {u"「data」を「x.RAR」に圧縮", u"RAR形式の圧縮はできません。"_s, 205},
        {u"「data」を「x.gca」に圧縮", u"GCA形式の圧縮はできません。"_s, 205},
        {u"「data」を「x.cab」に圧縮", u"CAB形式の圧縮はできません。"_s, 205},
        {u"「data」を「x.abc」に圧縮", u"圧縮形式が不明です。拡張子を指定してください。"_s, 206},
        {u"「data」を「x」に圧縮", u"圧縮形式が不明です。拡張子を指定してください。"_s, 206},
        {u"「none.txt」を「x.zip」に圧縮", u"圧縮時にエラーが発生しました。\r\n%1が見つかりません。"_s, 207},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.program).toStdString());
        Fixture f;
        f.t.run(QString::fromUtf16(c.program));
        const QString message = c.message.contains(u"%1"_s) ? c.message.arg(f.path(u"none.txt"_s)) : c.message;
        EXPECT_EQ(f.t.platform.errors(), QStringList{located(message, c.number)});
        EXPECT_EQ(listing(f.folder.path()), dataListing);
    }
}

// A file that exists but cannot be stored is named under 207; the rest is
// stored.
TEST(ArchiveCommands, CompressionNamesTheFilesItLeftOut)
{
    Fixture f;
    ASSERT_EQ(::mkfifo(QFile::encodeName(f.path(u"data/pipe.txt"_s)).constData(), 0644), 0);
    f.t.run(u"「data/*.txt」を「x.zip」に圧縮\r\n「x.zip」を「x」に解凍"_s);
    const QStringList errors = f.t.platform.errors();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(u"圧縮時にエラーが発生しました。\r\npipe.txt: "_s)) << errors[0].toStdString();
    EXPECT_EQ(listing(f.path(u"x"_s)), QStringList{u"a.txt=A"_s});
}

TEST(ArchiveCommands, ProtectionRefusesEveryCommand)
{
    Fixture f;
    write(f.path(u"ready.zip"_s), zipOf({{"inside.txt", "x"}}));
    const QStringList before = listing(f.folder.path());
    interpreter::ApplyProtectionText(u"110"_s, f.t.engine->launch.ProtectionFlags);
    const QStringList program = {
        u"「data」を「x.zip」に圧縮"_s,
        u"「ready.zip」を「out」に解凍"_s,
        u"「data/*.txt」を「backup」にバックアップ"_s,
    };
    f.t.run(program.join(u"\r\n"_s));
    expectEachRefusedByProtection(f.t.platform.errors(), program);
    EXPECT_EQ(listing(f.folder.path()), before);
}

// 処理状況は、進行 with a procedure that shows what it is told.
const QString ProgressProgram = u"処理状況は、進行\r\n"
                                u"手順は　進行（率,済,全）\r\n"
                                u"　率＆「/」＆済＆「/」＆全を表示\r\n"
                                u"終わり\r\n"_s;

TEST(ArchiveCommands, LongWorkReportsProgressAndLetsMessagesRun)
{
    Fixture f;
    for (const char* name : {"c.txt", "d.txt"}) write(f.path(u"data/"_s + QString::fromLatin1(name)), "x");
    f.t.run(ProgressProgram + u"「data/*.*」を「x.zip」に圧縮"_s);
    EXPECT_EQ(f.t.platform.errors(), QStringList());
    EXPECT_EQ(f.t.platform.shown(), (QStringList{u"25/1/4"_s, u"50/2/4"_s, u"75/3/4"_s, u"100/4/4"_s}));
    const int processed = f.t.platform.processed;

    f.t.platform.boxes.clear();
    f.t.run(ProgressProgram + u"「x.zip」を「out」に解凍"_s);
    EXPECT_EQ(f.t.platform.errors(), QStringList());
    ASSERT_FALSE(f.t.platform.shown().isEmpty());
    EXPECT_TRUE(f.t.platform.shown().last().startsWith(u"100/"_s)) << f.t.platform.shown().last().toStdString();
    EXPECT_GT(f.t.platform.processed, processed + 4);
}

// バックアップ copies the files its pattern takes, the folders below
// included, into a place made for them, and only those newer than their
// copies.
TEST(ArchiveCommands, BackupCopiesNewerFilesIntoANewTree)
{
    Fixture f;
    const QDateTime old = QDateTime::currentDateTime().addDays(-2);
    for (const QString& name : {u"data/a.txt"_s, u"data/b.log"_s, u"data/sub/深い/日本語.txt"_s})
        setModified(f.path(name), old);

    f.t.run(u"「data\\*.txt」を「backup\\new\\place」にバックアップ"_s);
    EXPECT_EQ(f.t.platform.errors(), QStringList());
    EXPECT_EQ(listing(f.path(u"backup"_s)),
              (QStringList{
                  u"new/"_s,
                  u"new/place/"_s,
                  u"new/place/a.txt=A"_s,
                  u"new/place/sub/"_s,
                  u"new/place/sub/深い/"_s,
                  u"new/place/sub/深い/日本語.txt=日本語の中身"_s,
              }));
    // A copy keeps its source's time, so the next backup can compare.
    EXPECT_EQ(QFileInfo(f.path(u"backup/new/place/a.txt"_s)).lastModified(),
              QFileInfo(f.path(u"data/a.txt"_s)).lastModified());

    // A copy changed since is as new as its source and stays; a source
    // changed since is copied again.
    write(f.path(u"backup/new/place/a.txt"_s), "edited copy");
    setModified(f.path(u"backup/new/place/a.txt"_s), old);
    write(f.path(u"data/sub/深い/日本語.txt"_s), "changed");
    f.t.run(u"「data/*.txt」を「backup/new/place/」にバックアップ"_s);
    EXPECT_EQ(f.t.platform.errors(), QStringList());
    EXPECT_EQ(read(f.path(u"backup/new/place/a.txt"_s)), "edited copy");
    EXPECT_EQ(read(f.path(u"backup/new/place/sub/深い/日本語.txt"_s)), "changed");

    // An older source does not replace a newer copy.
    setModified(f.path(u"data/a.txt"_s), old.addDays(-1));
    write(f.path(u"data/a.txt"_s), "older");
    setModified(f.path(u"data/a.txt"_s), old.addDays(-1));
    f.t.run(u"「data/*.txt」を「backup/new/place」にバックアップ"_s);
    EXPECT_EQ(read(f.path(u"backup/new/place/a.txt"_s)), "edited copy");
}

// Files that cannot be read as files (root reads every file, so a pipe and
// a link that leads nowhere stand for them) are named in one message at
// the end; everything else is copied.
TEST(ArchiveCommands, BackupNamesTheFilesItCouldNotCopy)
{
    Fixture f;
    ASSERT_EQ(::mkfifo(QFile::encodeName(f.path(u"data/pipe.txt"_s)).constData(), 0644), 0);
    ASSERT_TRUE(QFile::link(f.path(u"nowhere"_s), f.path(u"data/sub/gone.txt"_s)));
    f.t.run(u"「data」を「copy」にバックアップ"_s);
    const QStringList errors = f.t.platform.errors();
    ASSERT_EQ(errors.size(), 1);
    const QStringList lines = errors[0].split(u"\r\n"_s);
    ASSERT_EQ(lines.size(), 4) << errors[0].toStdString();
    EXPECT_EQ(lines[0], u"次のファイルをバックアップできませんでした。"_s);
    EXPECT_TRUE(lines[1].startsWith(u"pipe.txt: "_s)) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith(u"sub/gone.txt: "_s)) << lines[2].toStdString();
    EXPECT_EQ(lines[3], u"［test.qoz 1行目 エラー番号213］"_s);
    EXPECT_EQ(listing(f.path(u"copy"_s)),
              (QStringList{
                  u"a.txt=A"_s,
                  u"b.log=B"_s,
                  u"sub/"_s,
                  u"sub/深い/"_s,
                  u"sub/深い/日本語.txt=日本語の中身"_s,
              }));
}

}  // namespace
}  // namespace qoz::testing
