// 保存 and 追加保存 run through the engine on files in a temporary folder,
// compared byte for byte.

#include "private_user_folders.h"
#include "test_platform.h"

#include "interpreter/protection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace qoz::testing {
namespace {

using namespace Qt::Literals::StringLiterals;

// The protection check reads the user's settings: every per-user folder
// of this process lies in a temporary folder from before the first test.
const PrivateUserFolders privateFolders;

// A temporary folder that is the program's working folder.
struct SaveFixture {
    // Removed with its contents when the fixture goes out of scope, so each case that builds its
    // own fixture starts from an empty folder.
    QTemporaryDir folder;
    TestEngine t;

    // Relative file names in the statements, such as 「out.txt」, then resolve inside the temporary
    // folder. This is why path() and read() find what the engine wrote.
    SaveFixture() { t.engine->launch.workingFolder = folder.path(); }

    QString path(const QString& name) const { return QDir(folder.path()).filePath(name); }
    void write(const QString& name, const QByteArray& content) const
    {
        QFile out(path(name));
        // An ASSERT in a void helper returns only from write(), not from the test, so a failed
        // open shows up later as a content mismatch.
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
    }
    QByteArray read(const QString& name) const
    {
        QFile in(path(name));
        // EXPECT rather than ASSERT because this helper returns a value; on a failed open it
        // returns an empty array, so the caller's comparison fails and names the file.
        EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << name.toStdString();
        return in.readAll();
    }
};

TEST(SaveCommand, WritesTheTextInTheChosenEncoding)
{
    struct Case {
        const char16_t* kind;  // the で argument, empty for none
        QByteArray file;
    };
    // The same text in each encoding. An empty kind leaves out the で clause and gets the default
    // bytes; full-width and lower-case spellings of a kind give identical files.
    const Case cases[] = {
        {u"", bytes({0x82, 0xA0, 'A'})},
        {u"ＥＵＣ", bytes({0xA4, 0xA2, 'A'})},
        {u"euc", bytes({0xA4, 0xA2, 'A'})},
        {u"ＪＩＳ", bytes({0x1B, '$', 'B', 0x24, 0x22, 0x1B, '(', 'B', 'A'})},
        {u"ＵＴＦ８", bytes({0xE3, 0x81, 0x82, 'A'})},
        {u"utf8", bytes({0xE3, 0x81, 0x82, 'A'})},
    };
    for (const Case& c : cases) {
        SaveFixture f;
        // A longer old file is replaced, not overwritten from its start.
        f.write(u"out.txt"_s, "an old and much longer content");
        const QString kind = QString::fromUtf16(c.kind);
        // For kind "euc" the statement becomes 「あA」を「out.txt」に「euc」で保存; for an empty kind it is
        // 「あA」を「out.txt」に保存.
        const QString with = kind.isEmpty() ? QString() : u"「"_s + kind + u"」で"_s;
        f.t.run(u"「あA」を「out.txt」に"_s + with + u"保存"_s);
        EXPECT_TRUE(f.t.platform.errors().isEmpty()) << kind.toStdString();
        EXPECT_EQ(f.read(u"out.txt"_s), c.file) << kind.toStdString();
    }
}

TEST(SaveCommand, AnUnknownKindWritesNothing)
{
    SaveFixture f;
    f.write(u"out.txt"_s, "old");
    // ＳＪＩＳ is not among the accepted kinds. No message is shown and the old file stays byte for
    // byte.
    f.t.run(u"「new」を「out.txt」に「ＳＪＩＳ」で保存"_s);
    EXPECT_TRUE(f.t.platform.errors().isEmpty());
    EXPECT_EQ(f.read(u"out.txt"_s), QByteArray("old"));
}

TEST(SaveCommand, AByteListReplacesTheWholeFile)
{
    SaveFixture f;
    f.write(u"data.bin"_s, "abcdefgh");
    // Both "," and "、" separate, and the full-width ６６ counts as 66. The eight old bytes are all
    // gone, leaving exactly four.
    f.t.run(u"「65,0、255,６６」を「data.bin」にバイナリで保存"_s);
    EXPECT_TRUE(f.t.platform.errors().isEmpty());
    EXPECT_EQ(f.read(u"data.bin"_s), bytes({65, 0, 255, 66}));
}

TEST(SaveCommand, AByteListWithANonByteIsReportedAndWritesNothing)
{
    // Each list holds one non-byte: a word, a value above 255, a negative value and a fraction.
    // Each must give error 90 and leave the file as it was.
    for (const char16_t* list : {u"65,x,67", u"65,256", u"65,-1", u"1.5"}) {
        SaveFixture f;
        f.write(u"data.bin"_s, "abcdefgh");
        f.t.run(u"「"_s + QString::fromUtf16(list) + u"」を「data.bin」にバイナリで保存"_s);
        ASSERT_EQ(f.t.platform.errors().size(), 1) << QString::fromUtf16(list).toStdString();
        EXPECT_EQ(f.t.engine->reports.errorState.number, 90);
        EXPECT_TRUE(f.t.platform.errors().first().contains(u"バイナリ配列が正しくありません。"_s));
        EXPECT_EQ(f.read(u"data.bin"_s), QByteArray("abcdefgh"));
    }
}

TEST(SaveCommand, ACsvFileNameWritesTheTableAsCsv)
{
    SaveFixture f;
    // ＆改行＆ makes two rows, {**} stands for a comma inside a cell, and the upper-case .CSV
    // extension still selects CSV output.
    f.t.run(u"「名前,1」＆改行＆「a{**}b,2.5」を「table.CSV」に保存"_s);
    EXPECT_TRUE(f.t.platform.errors().isEmpty());
    // Texts quoted, numbers bare, the escaped comma restored; code page 932.
    EXPECT_EQ(f.read(u"table.CSV"_s), QByteArray("\"\x96\xBC\x91\x4F\",1\r\n\"a,b\",2.5"));
}

TEST(SaveCommands, AMissingFolderIsReportedAndNothingIsCreated)
{
    for (const char16_t* verb : {u"保存", u"追加保存"}) {
        SaveFixture f;
        // The folder "none" does not exist. Both verbs must fail with 202 before anything is
        // created, not even the folder or a stray file.
        f.t.run(u"「x」を「none\\a.txt」に"_s + QString::fromUtf16(verb));
        ASSERT_EQ(f.t.platform.errors().size(), 1);
        EXPECT_EQ(f.t.engine->reports.errorState.number, 202);
        EXPECT_TRUE(f.t.platform.errors().first().contains(u"none\\a.txt"_s));
        EXPECT_FALSE(QFileInfo::exists(f.path(u"none"_s)));
        EXPECT_TRUE(QDir(f.folder.path()).isEmpty());
    }
}

TEST(SaveCommand, AFolderInTheWayIsReportedAndKept)
{
    SaveFixture f;
    ASSERT_TRUE(QDir(f.folder.path()).mkdir(u"kept"_s));
    // The name is taken by a folder; saving is refused with 202 and the folder survives.
    f.t.run(u"「x」を「kept」に保存"_s);
    ASSERT_EQ(f.t.platform.errors().size(), 1);
    EXPECT_EQ(f.t.engine->reports.errorState.number, 202);
    EXPECT_TRUE(QFileInfo(f.path(u"kept"_s)).isDir());
}

// A new file moved into the place of a named pipe or a device would replace
// it (as root, /dev/null itself), and opening a pipe nobody reads would wait
// for ever: neither is written, and each refusal is error 203.
TEST(SaveCommands, WhatIsNotARegularFileIsRefusedAndKept)
{
    SaveFixture f;
    // mkfifo makes a named pipe readable and writable only by the owner; QFile::link makes a
    // symbolic link to the null device.
    ASSERT_EQ(::mkfifo(QFile::encodeName(f.path(u"pipe"_s)).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(u"/dev/null"_s, f.path(u"null"_s)));
    const QString statements[] = {
        u"「x」を「pipe」に保存"_s,
        u"「65」を「pipe」にバイナリで保存"_s,
        u"「x」を「pipe」に追加保存"_s,
        u"「x」を「null」に保存"_s,
        u"「x」を「null」に追加保存"_s,
    };
    for (const QString& statement : statements) {
        SCOPED_TRACE(statement.toStdString());
        // Each statement starts from no recorded boxes, so the size check below counts only its
        // own refusal.
        f.t.platform.boxes.clear();
        // The following 「後」を表示 shows that the program goes on after a refusal rather than
        // stopping.
        f.t.run(statement + u"\r\n「後」を表示"_s);
        ASSERT_EQ(f.t.platform.errors().size(), 1);
        EXPECT_TRUE(f.t.platform.errors()[0].startsWith(u"ファイルへ保存できません。"_s))
            << f.t.platform.errors()[0].toStdString();
        EXPECT_EQ(f.t.engine->reports.errorState.number, 203);
        EXPECT_EQ(f.t.platform.shown(), QStringList{u"後"_s});
        struct stat status {};
        // lstat, not stat, so the pipe entry itself is examined and must still be a FIFO.
        ASSERT_EQ(::lstat(QFile::encodeName(f.path(u"pipe"_s)).constData(), &status), 0);
        EXPECT_TRUE(S_ISFIFO(status.st_mode));
        // The link still points at the null device, so it was neither replaced nor followed into a
        // new file.
        EXPECT_EQ(QFileInfo(f.path(u"null"_s)).symLinkTarget(), u"/dev/null"_s);
    }
}

TEST(SaveCommand, AFailedWriteIsReportedWithItsCause)
{
    // A folder that exists but holds no files of ours, even for root.
    if (!QFileInfo(u"/proc/self"_s).isDir()) GTEST_SKIP() << "no /proc";
    SaveFixture f;
    // /proc/self exists but takes no new files, so opening for writing fails and the cause is
    // reported as 203.
    f.t.run(u"「x」を「/proc/self/qozlet-saved.txt」に保存"_s);
    ASSERT_EQ(f.t.platform.errors().size(), 1);
    EXPECT_EQ(f.t.engine->reports.errorState.number, 203);
    EXPECT_FALSE(QFileInfo::exists(u"/proc/self/qozlet-saved.txt"_s));
}

TEST(SaveCommands, TheProtectionSettingRefusesBoth)
{
    for (const char16_t* verb : {u"保存", u"追加保存"}) {
        SaveFixture f;
        f.write(u"kept.txt"_s, "old");
        // The file flag set in this process's private settings, removed again.
        ASSERT_TRUE(interpreter::WriteStoredProtectionSetting(interpreter::EncodeProtectionSetting({1})));
        // One new file and one existing file, on separate lines: both must be refused, giving two
        // messages with 99 as the last error number.
        f.t.run(u"「x」を「new.txt」に"_s + QString::fromUtf16(verb) + u"\r\n「x」を「kept.txt」に"_s
                + QString::fromUtf16(verb));
        // The setting is cleared before the ASSERTs below, so a failing assertion cannot leave
        // protection on for later tests.
        EXPECT_TRUE(interpreter::WriteStoredProtectionSetting(QString()));
        ASSERT_EQ(f.t.platform.errors().size(), 2);
        EXPECT_EQ(f.t.engine->reports.errorState.number, 99);
        EXPECT_FALSE(QFile::exists(f.path(u"new.txt"_s)));
        EXPECT_EQ(f.read(u"kept.txt"_s), QByteArray("old"));
    }
}

TEST(AppendSaveCommand, AddsAtTheEnd)
{
    struct Case {
        const char16_t* statement;
        QByteArray file;
    };
    // By default the text is followed by CR LF. 改行しないで drops it, and バイナリ appends raw bytes after
    // the existing "a\r\n".
    const Case cases[] = {
        {u"「いい」を「log.txt」に追加保存", bytes({'a', '\r', '\n', 0x82, 0xA2, 0x82, 0xA2, '\r', '\n'})},
        {u"「b」を「log.txt」に改行しないで追加保存", QByteArray("a\r\nb")},
        {u"「0,255」を「log.txt」にバイナリで追加保存", bytes({'a', '\r', '\n', 0, 255})},
        // Only a .csv file gets the table escapes undone (below).
        {u"「x{**}y」を「log.txt」に追加保存", QByteArray("a\r\nx{**}y\r\n")},
    };
    for (const Case& c : cases) {
        SaveFixture f;
        f.write(u"log.txt"_s, "a\r\n");
        f.t.run(QString::fromUtf16(c.statement));
        EXPECT_TRUE(f.t.platform.errors().isEmpty());
        EXPECT_EQ(f.read(u"log.txt"_s), c.file) << QString::fromUtf16(c.statement).toStdString();
    }
    SaveFixture f;
    // The first append creates new.csv; there the escape becomes a real comma, and every appended
    // line ends in CR LF.
    f.t.run(u"「x{**}y」を「new.csv」に追加保存\r\n「z」を「new.csv」に追加保存"_s);
    EXPECT_TRUE(f.t.platform.errors().isEmpty());
    EXPECT_EQ(f.read(u"new.csv"_s), QByteArray("x,y\r\nz\r\n"));
}

TEST(AppendSaveCommand, PutsTheTextAfterALine)
{
    struct Case {
        const char16_t* statement;
        QByteArray before;
        QByteArray after;
    };
    // The text goes after the given line. For 2行目 on one/two/three that is one, two, X, three. A
    // line past the end appends at the end, and the file's final line break is not kept.
    const Case cases[] = {
        {u"「X」を「f.txt」の2行目に追加保存", "one\r\ntwo\r\nthree\r\n", "one\r\ntwo\r\nX\r\nthree"},
        {u"「X」を「f.txt」の2行目に改行しないで追加保存", "one\r\ntwo\r\nthree\r\n", "one\r\ntwoX\r\nthree"},
        {u"「X」を「f.txt」の9行目に追加保存", "one\r\ntwo\r\nthree\r\n", "one\r\ntwo\r\nthree\r\nX"},
        {u"「X」を「f.txt」の3行目に追加保存", "one\r\ntwo\r\nthree", "one\r\ntwo\r\nthree\r\nX"},
        {u"「X」を「f.txt」の1行目に追加保存", "", "X"},
        // The line number is a value, and the file name may hold "の".
        {u"Ｎ＝１\r\n「あ」を「f.txt」のＮ＋１行目に追加保存", "a\r\nb\r\nc", "a\r\nb\r\n\x82\xA0\r\nc"},
    };
    for (const Case& c : cases) {
        SaveFixture f;
        f.write(u"f.txt"_s, c.before);
        f.t.run(QString::fromUtf16(c.statement));
        EXPECT_TRUE(f.t.platform.errors().isEmpty()) << QString::fromUtf16(c.statement).toStdString();
        EXPECT_EQ(f.read(u"f.txt"_s), c.after) << QString::fromUtf16(c.statement).toStdString();
    }
    SaveFixture f;
    // Appending to a missing file creates it holding only the text. The name's own の is not taken
    // as the start of the line part.
    f.t.run(u"「X」を「のの.txt」の2行目に追加保存"_s);
    EXPECT_TRUE(f.t.platform.errors().isEmpty());
    EXPECT_EQ(f.read(u"のの.txt"_s), QByteArray("X"));
}

TEST(AppendSaveCommand, LineZeroIsReported)
{
    SaveFixture f;
    f.write(u"f.txt"_s, "one\r\ntwo\r\nthree\r\n");
    // A line number of zero is refused with error 9, and the file keeps its three lines and final
    // break.
    f.t.run(u"「X」を「f.txt」の0行目に追加保存"_s);
    ASSERT_EQ(f.t.platform.errors().size(), 1);
    EXPECT_EQ(f.t.engine->reports.errorState.number, 9);
    EXPECT_TRUE(f.t.platform.errors().first().startsWith(u"指定した行がありません。\r\n行目"_s))
        << f.t.platform.errors().first().toStdString();
    EXPECT_EQ(f.read(u"f.txt"_s), QByteArray("one\r\ntwo\r\nthree\r\n"));
}

}  // namespace
}  // namespace qoz::testing
