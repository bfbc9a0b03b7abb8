/*
 * Exercises the path, listing, search and file-information functions through a TestEngine, mostly
 * by handing expectValues pairs of expression text and the result text expected for it.
 * FileFixture is itself a TestEngine that fills a temporary folder with files, hidden entries,
 * nested folders and a link back to the top. It then points the working folder and the variable D
 * at that folder, so relative names and D＆「…」 reach the same entries. Errors and displayed values
 * are read back from t.platform after each run.
 */
#include "private_user_folders.h"
#include "test_platform.h"

#include "interpreter/variables.h"
#include "text/codepage932.h"
#include "platform/file_listing.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qoz::testing {
namespace {

// Both "/" and "\\" split a path, even mixed, so "a/b\\c.txt" gives "c.txt". The extension comes
// back lowercased and only the last dot counts: "/a/b.TXT" gives "txt" and "x.tar.gz" gives "gz".
TEST(PathFunctions, SplitPathsWrittenWithEitherSeparator)
{
    TestEngine t;
    t.expectValues({
        {u"名前だけ（「/a/b.txt」）", u"b.txt"},
        {u"名前だけ（「C:\\a\\b.txt」）", u"b.txt"},
        {u"名前だけ（「a/b\\c.txt」）", u"c.txt"},
        {u"名前だけ（「b.txt」）", u"b.txt"},
        {u"名前だけ（「/a/」）", u""},
        {u"フォルダだけ（「/a/b.txt」）", u"/a/"},
        {u"フォルダだけ（「C:\\a\\b.txt」）", u"C:\\a\\"},
        {u"フォルダだけ（「a\\b/c.txt」）", u"a\\b/"},
        // A plain name has no folder part.
        {u"フォルダだけ（「b.txt」）", u""},
        {u"拡張子だけ（「/a/b.TXT」）", u"txt"},
        {u"拡張子だけ（「x.tar.gz」）", u"gz"},
        {u"拡張子だけ（「name」）", u""},
        // A dot in a folder's name is no extension.
        {u"拡張子だけ（「/a.d/b」）", u""},
        {u"拡張子だけ（「C:\\a.d\\b」）", u""},
        {u"拡張子だけ（「/a.d/b.Md」）", u"md"},
    });
}

// The result always uses "/", even when both arguments use "\\": 「C:\\a\\b\\」 to 「C:\\a\\c\\d.txt」
// gives "../c/d.txt".
TEST(PathFunctions, RelativePathClimbsOutOfTheBaseFolder)
{
    TestEngine t;
    t.expectValues({
        {u"相対パス（「/a/b/」,「/a/c/d.txt」）", u"../c/d.txt"},
        {u"相対パス（「C:\\a\\b\\」,「C:\\a\\c\\d.txt」）", u"../c/d.txt"},
        {u"相対パス（「/a/」,「/a/b/c.txt」）", u"b/c.txt"},
        {u"相対パス（「/a/b/c/」,「/a/d.txt」）", u"../../d.txt"},
        // Folders that only begin alike are different folders.
        {u"相対パス（「/a/bc/」,「/a/bd/x」）", u"../bd/x"},
        // The base is a folder even without its final separator.
        {u"相対パス（「/a/b」,「/a/c/d」）", u"../c/d"},
    });
}

TEST(PathFunctions, WhereTheProgramStands)
{
    TestEngine t;
    // Setting the launch fields directly bypasses any real program file, so the expected folders
    // show a separator being added: "/x/w" comes back as "/x/w/".
    t.engine->launch.MainFileName = QStringLiteral("/x/y/prog.qoz");
    t.engine->launch.workingFolder = QStringLiteral("/x/w");
    t.expectValues({
        {u"アプリのファイル名", u"prog.qoz"},
        {u"今の位置", u"/x/y/"},
        {u"作業フォルダ", u"/x/w/"},
    });
}

// In these cases "?" takes exactly one character, including one outside the 16-bit range (the
// emoji case), "#" takes one digit, "[a-c]" and "[!a-c]" take a range and its complement, and a
// lone "[" is literal. Case is ignored, an empty pattern matches nothing, and "*" matches an empty
// name and a leading dot.
TEST(WildcardMatch, Patterns)
{
    const struct {
        const char16_t* name;
        const char16_t* pattern;
        bool matches;
    } cases[] = {
        {u"a.txt", u"*.txt", true}, {u"a.TXT", u"*.txt", true},  {u"a.txt.bak", u"*.txt", false},
        {u"abc", u"a?c", true},     {u"ac", u"a?c", false},      {u"あいう.txt", u"?い?.*", true},
        {u"a1", u"a#", true},       {u"ab", u"a#", false},       {u"b2", u"[a-c]#", true},
        {u"d2", u"[a-c]#", false},  {u"d2", u"[!a-c]#", true},   {u"a[b", u"a[b", true},
        {u"abcbd", u"a*b*d", true}, {u"abcbe", u"a*b*d", false}, {u"", u"*", true},
        {u"x", u"", false},         {u".hidden", u"*", true},    {u"a*b", u"a*b", true},
        {u"😀.png", u"?.png", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::WildcardMatch(QString::fromUtf16(c.name), QString::fromUtf16(c.pattern)), c.matches)
            << QString::fromUtf16(c.name).toStdString() << " / " << QString::fromUtf16(c.pattern).toStdString();
}

// A folder with files of every kind the listings tell apart, the engine's
// working folder, and its path in the variable D.
struct FileFixture : TestEngine {
    FileFixture()
    {
        const QDir root(folder.path());
        // "x,y.txt" holds a comma, so the comma-joined listings below expect it as "x{**}y.txt".
        for (const char* name : {"a.txt", "b.TXT", "c.csv", ".hidden.txt", "a*b", "aXb", "123", "x,y.txt"})
            write(QString::fromUtf8(name), "hello");
        // The folders must exist before the writes into sub1 and sub1/inner, because this
        // fixture's write opens the file without making its folders.
        root.mkpath(QStringLiteral("sub1/inner"));
        root.mkpath(QStringLiteral("sub2"));
        root.mkpath(QStringLiteral(".hidsub"));
        write(QStringLiteral("sub1/s.txt"), "");
        write(QStringLiteral("sub1/inner/deep.txt"), "");
        write(QStringLiteral("sub1/inner/deep.csv"), "");
        // A link back to the top: listed, never entered.
        QFile::link(folder.path(), folder.filePath(QStringLiteral("sub2/loop")));
        engine->launch.workingFolder = folder.path();
        // D holds the same folder as the working folder, so 「sub1」 and D＆「/sub1/」 name one place.
        interpreter::AssignVariable(engine->context(), QStringLiteral("D"), folder.path());
    }
    // A failed open stops only this helper through ASSERT_TRUE, and a name is taken relative to
    // the fixture's folder, never to the current directory.
    void write(const QString& name, const QByteArray& bytes)
    {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QTemporaryDir folder;
};

TEST(FileListFunctions, ListFilesOfAFolderByPattern)
{
    FileFixture t;
    ASSERT_TRUE(t.folder.isValid());
    // With an empty pattern, every file in the folder is listed, hidden ones included, and no
    // folders. 「..」 and 「sub1/.」 list no folders at all.
    t.expectValues({
        {u"ファイル一覧（「」）", u".hidden.txt,123,a*b,a.txt,aXb,b.TXT,c.csv,x{**}y.txt"},
        {u"ファイル一覧（「*.txt」）", u".hidden.txt,a.txt,b.TXT,x{**}y.txt"},
        {u"ファイル一覧（「*.csv;*.txt」）", u".hidden.txt,a.txt,b.TXT,c.csv,x{**}y.txt"},
        // A name several patterns match is listed once.
        {u"ファイル一覧（「a*;*.txt;?.txt」）", u".hidden.txt,a*b,a.txt,aXb,b.TXT,x{**}y.txt"},
        {u"ファイル一覧（「###」）", u"123"},
        // An existing name is that file, not a pattern.
        {u"ファイル一覧（「a*b」）", u"a*b"},
        {u"ファイル一覧（「a?b」）", u"a*b,aXb"},
        {u"ファイル一覧（「nothing*」）", u""},
        {u"ファイル一覧（D＆「/sub1/」）", u"s.txt"},
        {u"ファイル一覧（D＆「\\sub1\\inner\\*.csv」）", u"deep.csv"},
        {u"ファイル一覧（「sub1/inner/d*」）", u"deep.csv,deep.txt"},
        {u"ファイル一覧（「missing/*」）", u""},
        {u"フォルダ一覧（「」）", u".hidsub/,sub1/,sub2/"},
        {u"フォルダ一覧（「sub*」）", u"sub1/,sub2/"},
        {u"フォルダ一覧（「sub2/」）", u"loop/"},
        {u"フォルダ一覧（「..」）", u""},
        {u"フォルダ一覧（「sub1/.」）", u""},
    });
    // No case here, not even a missing folder or an unmatched pattern, may raise an error; those
    // give an empty list.
    EXPECT_TRUE(t.platform.errors().isEmpty());
}

TEST(FileListFunctions, ListEverythingBelowAFolder)
{
    FileFixture t;
    // Top-level entries come first, then deeper ones with their path below the start folder.
    // sub2/loop is listed as a folder but never descended into, so the link back to the top does
    // not repeat the tree. Unlike ファイル一覧, an empty argument here gives an empty list.
    t.expectValues({
        {u"全ファイル一覧（「*.txt」）", u".hidden.txt,a.txt,b.TXT,x{**}y.txt,sub1/s.txt,sub1/inner/deep.txt"},
        {u"全ファイル一覧（D＆「/sub1/」）", u"s.txt,inner/deep.csv,inner/deep.txt"},
        {u"全ファイル一覧（「」）", u""},
        {u"全フォルダ一覧（D）", u".hidsub/,sub1/,sub2/,sub1/inner/,sub2/loop/"},
        {u"全フォルダ一覧（「sub1」）", u"inner/"},
        {u"全フォルダ一覧（「」）", u""},
    });
}

TEST(FileListFunctions, SearchGivesTheFirstMatch)
{
    FileFixture t;
    // Search returns the first name in listing order. Because matching ignores case, 「*.TXT」 finds
    // ".hidden.txt" before "b.TXT".
    t.expectValues({
        {u"ファイル検索（「*.csv」）", u"c.csv"},
        {u"ファイル検索（「*.TXT」）", u".hidden.txt"},
        {u"ファイル検索（D＆「/sub1/inner/*」）", u"deep.csv"},
        {u"ファイル検索（「a*b」）", u"a*b"},
        {u"ファイル検索（「nothing*」）", u""},
        // A folder is not a file.
        {u"ファイル検索（「sub1」）", u""},
        // The first entry, file or folder, whose name has no extension.
        {u"フォルダ検索（D）", u"123"},
        {u"フォルダ検索（「sub1」）", u"inner"},
        {u"フォルダ検索（「sub2/」）", u"loop"},
        {u"フォルダ検索（「missing」）", u""},
    });
}

TEST(FileInformationFunctions, SizesAndDates)
{
    FileFixture t;
    // The fixed local time gives a known value to compare. The expected text pads the date to two
    // digits, but not the hour: 5:06:07.
    const QDateTime changed(QDate(2020, 3, 4), QTime(5, 6, 7));
    QFile file(t.folder.filePath(QStringLiteral("a.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(changed, QFileDevice::FileModificationTime));
    file.close();
    // A missing name and a folder both give an empty size rather than 0. The fixture wrote five
    // bytes, "hello", to a.txt.
    t.expectValues({
        {u"ファイルサイズ（「a.txt」）", u"5"},
        {u"ファイルサイズ（D＆「\\sub1\\s.txt」）", u"0"},
        {u"ファイルサイズ（「missing」）", u""},
        {u"ファイルサイズ（「sub1」）", u""},
        {u"ファイル更新日（「a.txt」）", u"2020/03/04 5:06:07"},
        {u"ファイル更新日（「missing」）", u""},
    });
    EXPECT_TRUE(t.platform.errors().isEmpty());
}

TEST(FileInformationFunctions, Attributes)
{
    FileFixture t;
    // Dropping the owner's write bit is what turns c.csv read-only for the 「読み取り専用ファイル」 query.
    ASSERT_TRUE(QFile::setPermissions(t.folder.filePath(QStringLiteral("c.csv")),
                                      QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    // True reads "-1" and false "0". Hidden follows a leading dot, for folders as for files, and
    // the system and archive queries give "0" for a.txt.
    t.expectValues({
        {u"ファイル属性（「a.txt」,「通常ファイル」）", u"-1"},
        {u"ファイル属性（「a.txt」,「0」）", u"-1"},
        {u"ファイル属性（「a.txt」,「隠しファイル」）", u"0"},
        {u"ファイル属性（「.hidden.txt」,「隠しファイル」）", u"-1"},
        {u"ファイル属性（「a.txt」,「読み取り専用ファイル」）", u"0"},
        {u"ファイル属性（「c.csv」,「読み取り専用ファイル」）", u"-1"},
        {u"ファイル属性（「sub1」,「フォルダ」）", u"-1"},
        {u"ファイル属性（「a.txt」,「フォルダ」）", u"0"},
        {u"ファイル属性（「.hidsub」,「隠しファイル」）", u"-1"},
        {u"ファイル属性（「a.txt」,「システムファイル」）", u"0"},
        {u"ファイル属性（「a.txt」,「アーカイブ」）", u"0"},
    });
    EXPECT_TRUE(t.platform.errors().isEmpty());
}

TEST(FileInformationFunctions, AttributeFaultsAreReported)
{
    FileFixture t;
    const struct {
        const char16_t* text;
        const char16_t* message;
    } faults[] = {
        {u"ファイル属性（「missing.txt」,「フォルダ」）", u"missing.txtが見つかりません。"},
        {u"ファイル属性（「a.txt」,「色々」）", u"取得したい属性を指定して下さい"},
        {u"ファイル属性（「a.txt」,「16」）", u"取得したい属性を指定して下さい"},
    };
    // Each fault must give "0" together with exactly one error. "16" is refused, while the
    // attribute cases in the other tests accept "0" and "1".
    for (const auto& f : faults) {
        t.platform.boxes.clear();
        EXPECT_EQ(valueOf(t, QString::fromUtf16(f.text)), QStringLiteral("0"));
        ASSERT_EQ(t.platform.errors().size(), 1) << QString::fromUtf16(f.text).toStdString();
        EXPECT_TRUE(t.platform.errors().first().startsWith(QString::fromUtf16(f.message)))
            << t.platform.errors().first().toStdString();
    }
}

TEST(FileListFunctions, ProgramsListAndShowFiles)
{
    FileFixture t;
    // The list is kept in L and shown later, and the nested call on line three takes the name and
    // then its extension: "csv".
    t.run(QStringLiteral("Lは、ファイル一覧（「sub1/inner/*」）\r\n"
                         "Lを表示\r\n"
                         "拡張子だけ（名前だけ（「sub1/inner/deep.csv」））を表示\r\n"));
    EXPECT_EQ(t.platform.shown(), QStringList({QStringLiteral("deep.csv,deep.txt"), QStringLiteral("csv")}));
    EXPECT_TRUE(t.platform.errors().isEmpty());
}

// A name written in code page 932 (as files from older systems are) is no
// UTF-8: it is listed decoded as code page 932, packed under that name,
// backed up under its own bytes, and found again by the name it was
// listed by.
TEST(FileListFunctions, NamesThatAreNotUtf8AreListedArchivedAndBackedUp)
{
    PrivateUserFolders user;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The name is written in code page 932 bytes. The ASSERT makes sure those bytes really are not
    // valid UTF-8, since otherwise nothing here would test the non-UTF-8 case.
    const QByteArray legacy = text::toCodePage932(QStringLiteral("日本.txt"));
    ASSERT_FALSE(text::isValidUtf8(legacy));
    const QByteArray data = QFile::encodeName(folder.path()) + "/data/";
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("data")));
    // Raw POSIX calls carry the name bytes unchanged to the file system; a QString path would have
    // to be encoded first.
    const auto writeRaw = [](const QByteArray& path, const QByteArray& content) {
        const int descriptor = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(descriptor, 0);
        ASSERT_EQ(::write(descriptor, content.constData(), size_t(content.size())), content.size());
        ::close(descriptor);
    };
    writeRaw(data + legacy, "old name");
    writeRaw(data + "a.txt", "A");
    const QByteArray legacyFolder = text::toCodePage932(QStringLiteral("古い"));
    ASSERT_EQ(::mkdir((data + legacyFolder).constData(), 0755), 0);
    writeRaw(data + legacyFolder + "/x.txt", "inside");
    TestEngine t;
    t.engine->launch.workingFolder = folder.path();
    // The commands list, pack, unpack and back up the files, then copy one by the decoded name
    // 「日本.txt」 that the listing showed.
    t.run(QStringLiteral("ファイル一覧（「data/*.txt」）を表示\r\n"
                         "全ファイル一覧（「data/*」）を表示\r\n"
                         "「data/*.txt」を「x.zip」に圧縮\r\n"
                         "「x.zip」を「out」に解凍\r\n"
                         "「data/*.txt」を「backup」にバックアップ\r\n"
                         "「data/*」を「all.zip」に圧縮\r\n"
                         "「all.zip」を「all」に解凍\r\n"
                         "「data/日本.txt」を「copy.txt」にコピー"));
    EXPECT_TRUE(t.platform.errors().isEmpty()) << t.platform.errors().join(u'|').toStdString();
    // Only the two listing lines display anything, the second one reaching into the code-page-932
    // folder as "古い/x.txt".
    EXPECT_EQ(t.platform.shown(),
              (QStringList{QStringLiteral("a.txt,日本.txt"), QStringLiteral("a.txt,日本.txt,古い/x.txt")}));
    // The names the listing shows name the files for the file commands too.
    QFile copied(QDir(folder.path()).filePath(QStringLiteral("copy.txt")));
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), QByteArray("old name"));
    QFile inside(QDir(folder.path()).filePath(QStringLiteral("all/古い/x.txt")));
    ASSERT_TRUE(inside.open(QIODevice::ReadOnly));
    EXPECT_EQ(inside.readAll(), QByteArray("inside"));
    QFile unpacked(QDir(folder.path()).filePath(QStringLiteral("out/日本.txt")));
    ASSERT_TRUE(unpacked.open(QIODevice::ReadOnly));
    EXPECT_EQ(unpacked.readAll(), QByteArray("old name"));
    // The backup must keep the original bytes as its name, so it is found through stat on the raw
    // path. Its size, 8, is the length of "old name".
    const QByteArray copy = QFile::encodeName(folder.path()) + "/backup/" + legacy;
    struct stat status {};
    ASSERT_EQ(::stat(copy.constData(), &status), 0);
    EXPECT_EQ(status.st_size, 8);
}

}  // namespace
}  // namespace qoz::testing
