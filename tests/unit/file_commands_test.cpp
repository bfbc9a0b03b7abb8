#include "folder_listing.h"
#include "private_user_folders.h"
#include "test_platform.h"

#include "interpreter/protection.h"
#include "platform/file_operations.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qoz::testing {
namespace {

using namespace Qt::StringLiterals;

// A working folder of a few files, with "a*b" beside a file its name as a
// pattern would take, and one sub-folder.
struct Fixture {
    Fixture()
    {
        for (const auto& [name, content] : std::initializer_list<std::pair<QString, QByteArray>>{
                 {u"a.txt"_s, "A"},
                 {u"b.txt"_s, "B"},
                 {u"c.log"_s, "C"},
                 {u"a*b"_s, "star"},
                 {u"aXb"_s, "x"},
                 {u"sub/d.txt"_s, "D"},
             })
            write(path(name), content);
        t.engine->launch.workingFolder = folder.path();
        t.engine->launch.LaunchMode = interpreter::LaunchModes::File;
    }
    QString path(const QString& name) const { return QDir(folder.path()).filePath(name); }
    QStringList files() const { return listing(folder.path()); }

    PrivateUserFolders user;
    QTemporaryDir folder;
    TestEngine t;
};

const QStringList fixtureListing = {
    u"a*b=star"_s,
    u"a.txt=A"_s,
    u"aXb=x"_s,
    u"b.txt=B"_s,
    u"c.log=C"_s,
    u"sub/"_s,
    u"sub/d.txt=D"_s,
};

QString located(const QString& message, int number)
{
    return message + u"\r\n［test.qoz 1行目 エラー番号"_s + QString::number(number) + u'］';
}

TEST(FileCommands, CopyMoveDeleteAndMakeChangeTheFolderAsAsked)
{
    struct Case {
        const char16_t* program;
        QStringList gone;
        QStringList added;
    };
    const Case cases[] = {
        // Several entries go into a folder made for them.
        {u"「*.txt」を「out」にコピー", {}, {u"out/"_s, u"out/a.txt=A"_s, u"out/b.txt=B"_s}},
        // An existing file is that file, whatever its name holds.
        {u"「a*b」を「copy」にコピー", {}, {u"copy=star"_s}},
        // A name that names nothing is a pattern.
        {u"「a?b」を「moved」に移動",
         {u"a*b=star"_s, u"aXb=x"_s},
         {u"moved/"_s, u"moved/a*b=star"_s, u"moved/aXb=x"_s}},
        {u"「sub」を「sub2」にコピー", {}, {u"sub2/"_s, u"sub2/d.txt=D"_s}},
        // Into an existing folder under its own name.
        {u"「a.txt」を「sub」に移動", {u"a.txt=A"_s}, {u"sub/a.txt=A"_s}},
        {u"「b.txt」を「sub\\e.txt」にコピー", {}, {u"sub/e.txt=B"_s}},
        // A copy replaces the file in its way.
        {u"「a.txt」を「b.txt」にコピー", {u"b.txt=B"_s}, {u"b.txt=A"_s}},
        {u"「*.txt」をすぐ削除", {u"a.txt=A"_s, u"b.txt=B"_s}, {}},
        {u"「a*b」をすぐ削除", {u"a*b=star"_s}, {}},
        {u"「sub」をすぐ削除", {u"sub/"_s, u"sub/d.txt=D"_s}, {}},
        {u"「sub/d.txt」をすぐ削除\r\nフォルダ　「sub」を削除", {u"sub/"_s, u"sub/d.txt=D"_s}, {}},
        // A new name stays in the entry's folder, whatever folder it names;
        // an entry already of that name is not replaced.
        {u"「a.txt」を「z.txt」に変更", {u"a.txt=A"_s}, {u"z.txt=A"_s}},
        {u"「sub/d.txt」を「elsewhere\\e.txt」に変更", {u"sub/d.txt=D"_s}, {u"sub/e.txt=D"_s}},
        {u"「sub」を「folder」に変更", {u"sub/"_s, u"sub/d.txt=D"_s}, {u"folder/"_s, u"folder/d.txt=D"_s}},
        {u"「a.txt」を「b.txt」に変更", {}, {}},
        {u"フォルダ「new/deep」を作れ", {}, {u"new/"_s, u"new/deep/"_s}},
        {u"フォルダ　「new」を作", {}, {u"new/"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.program).toStdString());
        Fixture f;
        f.t.run(QString::fromUtf16(c.program));
        EXPECT_EQ(f.t.platform.errors(), QStringList());
        QStringList expected = fixtureListing;
        for (const QString& entry : c.gone) expected.removeOne(entry);
        expected.append(c.added);
        expected.sort();
        EXPECT_EQ(f.files(), expected);
        // Nothing of this goes to the trash.
        EXPECT_EQ(listing(f.user.trash()), QStringList());
    }
}

TEST(FileCommands, DeletionAndMovingToTheTrashKeepWhereTheEntryCameFrom)
{
    Fixture f;
    write(f.path(u"x y%.txt"_s), "odd");
    f.t.run(u"「a.txt」を削除\r\n「x y%.txt」を「ごみ箱」に移動\r\n「sub」を削除"_s);
    EXPECT_EQ(f.t.platform.errors(), QStringList());
    EXPECT_EQ(f.files(), (QStringList{u"a*b=star"_s, u"aXb=x"_s, u"b.txt=B"_s, u"c.log=C"_s}));
    const QStringList trash = listing(f.user.trash());
    for (const QString& entry : {u"files/a.txt=A"_s, u"files/x y%.txt=odd"_s, u"files/sub/"_s, u"files/sub/d.txt=D"_s})
        EXPECT_TRUE(trash.contains(entry)) << entry.toStdString();

    QFile info(f.user.trash() + u"/info/x y%.txt.trashinfo"_s);
    ASSERT_TRUE(info.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(info.readAll()).split(u'\n');
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], u"[Trash Info]"_s);
    // The path is written as a URL's path: "%" and blanks escaped.
    EXPECT_EQ(lines[1],
              u"Path="_s + QString(f.path(u"x y%.txt"_s)).replace(u"%"_s, u"%25"_s).replace(u" "_s, u"%20"_s));
    EXPECT_TRUE(QDateTime::fromString(lines[2].mid(13), Qt::ISODate).isValid()) << lines[2].toStdString();
    EXPECT_TRUE(lines[2].startsWith(u"DeletionDate="_s));
    EXPECT_TRUE(QFile::exists(f.user.trash() + u"/info/sub.trashinfo"_s));

    // A second file of the same name keeps the first one in the trash.
    write(f.path(u"a.txt"_s), "again");
    f.t.run(u"「a.txt」を削除"_s);
    const QStringList after = listing(f.user.trash() + u"/files"_s);
    EXPECT_TRUE(after.contains(u"a.txt=A"_s));
    EXPECT_EQ(after.filter(u"=again"_s).size(), 1);
    EXPECT_EQ(listing(f.user.trash() + u"/info"_s).filter(u".trashinfo="_s).size(), 4);
}

// The trash keeps an entry under its own name beside an info file of that
// name and ".trashinfo": for a name near the file system's 255 bytes the
// trash name is shortened, the info file keeping the whole original path.
TEST(FileCommands, AnEntryWithANameNearTheLimitStillGoesToTheTrash)
{
    Fixture f;
    const QString longName = QString(250, u'n') + u".txt"_s;  // 254 bytes
    const QString wide = QString(80, u'長') + u".txt"_s;      // 244 bytes in UTF-8
    for (const QString& name : {longName, wide}) {
        SCOPED_TRACE(name.toStdString());
        // Twice, so that the second takes a name of its own.
        for (const char* content : {"first", "second"}) {
            write(f.path(name), content);
            f.t.run(u"「"_s + name + u"」を削除"_s);
            EXPECT_EQ(f.t.platform.errors(), QStringList());
            EXPECT_FALSE(QFile::exists(f.path(name)));
        }
        const QStringList trashed = QDir(f.user.trash() + u"/files"_s).entryList({name.left(10) + u"*"_s}, QDir::Files);
        ASSERT_EQ(trashed.size(), 2) << trashed.join(u'|').toStdString();
        for (const QString& trashName : trashed) {
            EXPECT_LE(QFile::encodeName(trashName + u".trashinfo"_s).size(), 255);
            QFile info(f.user.trash() + u"/info/"_s + trashName + u".trashinfo"_s);
            ASSERT_TRUE(info.open(QIODevice::ReadOnly)) << trashName.toStdString();
            const QString record = QString::fromUtf8(QByteArray::fromPercentEncoding(info.readAll()));
            EXPECT_TRUE(record.contains(u"Path="_s + f.path(name) + u'\n')) << record.toStdString();
            info.remove();
            QFile::remove(f.user.trash() + u"/files/"_s + trashName);
        }
    }
}

// Copying or moving a folder into itself would never end; the guard
// compares whole names, so the root holds everything and "/ab" is not
// inside "/a".
TEST(FileOperations, WhetherAPathLiesWithinAnother)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString base = QDir(folder.path()).canonicalPath();
    ASSERT_TRUE(QDir(base).mkpath(u"a/b"_s));
    ASSERT_TRUE(QDir(base).mkpath(u"ab"_s));
    ASSERT_TRUE(QFile::link(base + u"/a"_s, base + u"/link"_s));
    const struct {
        QString inner;
        QString outer;
        bool within;
    } cases[] = {
        {u"/"_s, u"/"_s, true},
        {base + u"/rootcopy"_s, u"/"_s, true},
        {base + u"/a"_s, base + u"/a"_s, true},
        {base + u"/a/b/new"_s, base + u"/a"_s, true},
        {base + u"/a/b"_s, base + u"/a/"_s, true},
        {base + u"/ab/../a/b"_s, base + u"/a"_s, true},
        {base + u"/link/b"_s, base + u"/a"_s, true},
        {base + u"/ab"_s, base + u"/a"_s, false},
        {base + u"/a"_s, base + u"/a/b"_s, false},
        {u"/"_s, base, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::LiesWithin(c.inner, c.outer), c.within)
            << c.inner.toStdString() << " in " << c.outer.toStdString();
}

TEST(FileCommands, FailuresAreReportedAndChangeNothing)
{
    struct Case {
        const char16_t* program;
        QString message;
        int number;
        // What the message names: in the working folder, or as written
        // when the program wrote a folder part.
        QString missing;
        bool asWritten = false;
    };
    const QString notFound = u"%1が見つかりません。"_s;
    const Case cases[] = {
        {u"「none.txt」を「x」にコピー", notFound, 201, u"none.txt"_s},
        {u"「none*」を「x」に移動", notFound, 201, u"none*"_s},
        {u"「none.txt」を「x」に変更", notFound, 201, u"none.txt"_s},
        {u"「none.txt」を削除", notFound, 201, u"none.txt"_s},
        {u"「none.txt」をすぐ削除", notFound, 201, u"none.txt"_s},
        {u"「d/none.txt」をすぐ削除", notFound, 201, u"d/none.txt"_s, true},
        {u"「sub/none.txt」を削除", notFound, 201, u"sub/none.txt"_s, true},
        {u"「sub\\none*」を「x」にコピー", notFound, 201, u"sub\\none*"_s, true},
        {u"「./none.txt」を「x」に移動", notFound, 201, u"./none.txt"_s, true},
        {u"「sub/none.txt」を「x」に変更", notFound, 201, u"sub/none.txt"_s, true},
        {u"「a.txt」をすぐに削除", u"「すぐに削除」を「すぐ削除」へ変更してください。"_s, 0, {}},
        {u"「a.txt」を「何か」にファイル属性変更", u"取得したい属性を指定してください。"_s, 40, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.program).toStdString());
        Fixture f;
        f.t.run(QString::fromUtf16(c.program));
        const QString message = c.missing.isEmpty() ? c.message
                                                    : c.message.arg(c.asWritten ? c.missing : f.path(c.missing));
        EXPECT_EQ(f.t.platform.errors(), QStringList{located(message, c.number)});
        EXPECT_EQ(f.files(), fixtureListing);
    }

    // A folder that still holds a file stays, with the system's reason.
    Fixture f;
    f.t.run(u"フォルダ　「sub」を削除"_s);
    ASSERT_EQ(f.t.platform.errors().size(), 1);
    EXPECT_TRUE(f.t.platform.errors()[0].startsWith(u"フォルダ名が正しくありません。\r\nsub\r\n"_s))
        << f.t.platform.errors()[0].toStdString();
    EXPECT_EQ(f.files(), fixtureListing);
}

TEST(FileCommands, ProtectionRefusesEveryChange)
{
    Fixture f;
    interpreter::ApplyProtectionText(u"110"_s, f.t.engine->launch.ProtectionFlags);
    const QStringList program = {
        u"「a.txt」を「z.txt」にコピー"_s,
        u"「a.txt」を「sub」に移動"_s,
        u"「a.txt」を「z.txt」に変更"_s,
        u"「a.txt」を削除"_s,
        u"「b.txt」をすぐ削除"_s,
        u"フォルダ　「sub」を削除"_s,
        u"フォルダ「new」を作れ"_s,
        u"「c.log」を「読み取り専用ファイル」にファイル属性変更"_s,
    };
    f.t.run(program.join(u"\r\n"_s));
    expectEachRefusedByProtection(f.t.platform.errors(), program);
    EXPECT_EQ(f.files(), fixtureListing);
    EXPECT_TRUE(QFile::permissions(f.path(u"c.log"_s)) & QFile::WriteOwner);
    EXPECT_EQ(listing(f.user.trash()), QStringList());
}

// The owner's write permission is read-only's bit, for root as for anyone:
// root may write any file, so what this process may do says nothing.
TEST(FileCommands, AttributesSetTheOwnersWritePermission)
{
    struct Case {
        const char16_t* attributes;  // names of the attribute table stand for their bits
        bool ownerWrites;
    };
    const Case cases[] = {
        {u"読み取り専用ファイル", false},
        {u"読み取り専用ファイル＋アーカイブ", false},
        {u"1", false},
        {u"通常ファイル", true},
        {u"0", true},
        {u"アーカイブ", true},
        // Hidden comes from the name alone: the file keeps its name.
        {u"隠しファイル", true},
    };
    for (const bool startsReadOnly : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(QString::fromUtf16(c.attributes).toStdString() + (startsReadOnly ? " from read-only" : ""));
            Fixture f;
            const QString file = f.path(u"a.txt"_s);
            QFile::setPermissions(file,
                                  startsReadOnly ? QFile::ReadOwner | QFile::ReadGroup
                                                 : QFile::ReadOwner | QFile::WriteOwner | QFile::WriteGroup);
            f.t.run(u"「a.txt」を"_s + QString::fromUtf16(c.attributes) + u"にファイル属性変更\r\n"_s
                    + u"ファイル属性（「a.txt」,「読み取り専用ファイル」）を表示"_s);
            EXPECT_EQ(f.t.platform.errors(), QStringList());
            const QFile::Permissions permissions = QFile::permissions(file);
            EXPECT_EQ(bool(permissions & QFile::WriteOwner), c.ownerWrites);
            if (!c.ownerWrites) {
                EXPECT_FALSE(permissions & (QFile::WriteGroup | QFile::WriteOther));
            }
            EXPECT_EQ(f.t.platform.shown(), QStringList{c.ownerWrites ? u"0"_s : u"-1"_s});
            EXPECT_EQ(f.files(), fixtureListing);
        }
    }
}

}  // namespace
}  // namespace qoz::testing
