/*
 * Runs small programs against files the whole-file reader must refuse: a named pipe, a symbolic
 * link to /dev/zero, and a sparse file one byte over text::MaxWholeFileSize. Each run must give
 * exactly one error with the expected text and number, and the program must go on to its next
 * line. The files must be left as they were. A second test checks ByteListOf's comma-joined
 * decimal rendering, both directly and through opening a file in binary mode.
 */
#include "private_user_folders.h"
#include "test_platform.h"

#include "functions/byte_list.h"
#include "text/program_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace qoz::testing {
namespace {

using namespace Qt::Literals::StringLiterals;

// Built at namespace scope, so it exists before any test runs and lasts for the whole binary.
const PrivateUserFolders privateFolders;

// Everything a program reads whole goes through one reader, which refuses a
// named pipe (nobody may ever write to it), a device (it may never end) and
// a file over the limit before reading a byte, and says so with error 210.
TEST(WholeFileReading, PipesDevicesAndFilesOverTheLimitAreRefused)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString pipe = folder.filePath(u"pipe.txt"_s);
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // The link gives a device under an ordinary-looking .txt name.
    ASSERT_TRUE(QFile::link(u"/dev/zero"_s, folder.filePath(u"zero.txt"_s)));
    QFile huge(folder.filePath(u"huge.txt"_s));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(huge.resize(text::MaxWholeFileSize + 1));  // sparse: it costs no room
    huge.close();

    // Messages are matched as the file's name followed by this text, so the name's place in the
    // error is checked too.
    const QString notRegular = u"は普通のファイルではないため、読み込めません。"_s;
    const QString tooLarge = u"は大きすぎるため、読み込めません（256MBまで）。"_s;
    struct Case {
        const char16_t* name;
        const char16_t* program;  // NAME stands for the file
        QString message;          // after the file's name
        int number;
    };
    // The last case, appending to the pipe, expects error 203 with an empty message, so only its
    // number is checked.
    const Case cases[] = {
        {u"pipe.txt", u"A＝開け（「NAME」）", notRegular, 210},
        {u"zero.txt", u"A＝開け（「NAME」,「バイナリ」）", notRegular, 210},
        {u"huge.txt", u"A＝開け（「NAME」,「ＵＴＦ８」）", tooLarge, 210},
        {u"pipe.txt", u"A＝符号化（「NAME」）", notRegular, 210},
        {u"pipe.txt", u"「NAME」を参照", notRegular, 210},
        {u"zero.txt", u"「NAME」を参照", notRegular, 210},
        {u"pipe.txt", u"設定ファイル＝「NAME」\r\nA＝設定（設定ファイルの節の鍵,「既定」）", notRegular, 210},
        {u"zero.txt", u"設定ファイル＝「NAME」\r\nA＝設定（設定ファイルの節の鍵,「既定」）", notRegular, 210},
        {u"huge.txt", u"設定ファイル＝「NAME」\r\nA＝設定（設定ファイルの節の鍵,「既定」）", tooLarge, 210},
        {u"pipe.txt", u"設定ファイル＝「NAME」\r\n「1」を設定ファイルの節の鍵に設定", notRegular, 210},
        {u"zero.txt", u"設定ファイル＝「NAME」\r\n設定ファイルの節の鍵を削除", notRegular, 210},
        {u"pipe.txt", u"「x」を「NAME」の1行目に追加保存", u""_s, 203},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromUtf16(c.name);
        // One program text serves each file once NAME is replaced.
        const QString program = QString::fromUtf16(c.program).replace(u"NAME"_s, name);
        SCOPED_TRACE(program.toStdString());
        // A fresh engine per case keeps errors and shown lines from carrying over.
        TestEngine t;
        t.engine->launch.workingFolder = folder.path();
        // The line after the failing one must still show 後, proving execution continued; A starts
        // as 前 so a setting read that left it alone would be seen.
        t.run(u"A＝「前」\r\n"_s + program + u"\r\n「後」を表示"_s);
        // ASSERT, because first() below needs a non-empty list.
        ASSERT_EQ(t.platform.errors().size(), 1) << t.platform.errors().join(u'|').toStdString();
        const QString error = t.platform.errors().first();
        if (!c.message.isEmpty()) {
            EXPECT_TRUE(error.contains(name + c.message)) << error.toStdString();
        }
        EXPECT_TRUE(error.contains(u"エラー番号%1"_s.arg(c.number))) << error.toStdString();
        EXPECT_EQ(t.platform.shown(), QStringList{u"後"_s});
        // A setting read that fails gives the default.
        if (program.contains(u"A＝設定"_s)) {
            EXPECT_EQ(valueOf(t, u"A"_s), u"既定"_s);
        }
    }
    // Nothing was put in their place.
    struct stat status {};
    // The pipe is still a FIFO, the link still a link and the sparse file still one byte over the
    // limit, so no reader or writer replaced them.
    ASSERT_EQ(::stat(QFile::encodeName(pipe).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    EXPECT_TRUE(QFileInfo(folder.filePath(u"zero.txt"_s)).isSymLink());
    EXPECT_EQ(QFileInfo(folder.filePath(u"huge.txt"_s)).size(), text::MaxWholeFileSize + 1);
}

TEST(WholeFileReading, BytesAsAListOfDecimalValues)
{
    struct Case {
        QByteArray bytes;
        QString list;
    };
    // Empty bytes give an empty string with no separator, and bytes above 127 print unsigned, e.g.
    // 0xFF as 255.
    const Case cases[] = {
        {QByteArray(), QString()},
        {QByteArray(1, '\0'), u"0"_s},
        {QByteArray("\x09\x0A\x63\x64\xFF", 5), u"9,10,99,100,255"_s},
        {QByteArray("Man"), u"77,97,110"_s},
    };
    for (const Case& c : cases) EXPECT_EQ(functions::ByteListOf(c.bytes), c.list) << c.list.toStdString();

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath(u"b.bin"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The explicit length keeps the leading NUL, which a plain C-string constructor would stop at.
    file.write(QByteArray("\x00\x80\xFF", 3));
    file.close();
    TestEngine t;
    t.engine->launch.workingFolder = folder.path();
    // 128 and 255 show bytes stay unsigned through the program's binary read as well.
    t.expectValues({{u"開け（「b.bin」,「バイナリ」）", u"0,128,255"}});
    EXPECT_TRUE(t.platform.errors().isEmpty());
}

}  // namespace
}  // namespace qoz::testing
