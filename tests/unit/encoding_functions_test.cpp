/*
 * Tests the encoding functions and commands: Base64 and byte-list encoding and decoding of files,
 * URL form, conversions between text encodings, reading files by kind, the self-undoing scrambler,
 * and writing decoded bytes to files. Files keeps a temporary folder that each test sets as the
 * engine's working folder, so that relative names in program text resolve inside it. A global
 * PrivateUserFolders moves every per-user folder of this process into a temporary folder before
 * any test runs, so the protection setting one test writes stays inside it.
 */
#include "private_user_folders.h"
#include "test_platform.h"

#include "interpreter/protection.h"
#include "interpreter/value_resolver.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qoz::testing {
namespace {

using namespace Qt::Literals::StringLiterals;

// The protection check reads the user's settings: every per-user folder
// of this process lies in a temporary folder from before the first test.
const PrivateUserFolders privateFolders;

QString text(const char16_t* units)
{
    return QString::fromUtf16(units);
}

// A temporary folder holding files by name.
struct Files {
    QTemporaryDir folder;

    QString path(const QString& name) const { return QDir(folder.path()).filePath(name); }
    // Parent folders are made first, so names such as "sub/x.txt" can be written in one call.
    QString write(const QString& name, const QByteArray& content) const
    {
        const QString file = path(name);
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
        return file;
    }
    QByteArray read(const QString& name) const
    {
        QFile in(path(name));
        // A missing file reads as "<missing>", a value no test writes, so the comparison fails
        // visibly instead of matching empty content.
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<missing>");
    }
};

TEST(EncodingFunctions, Base64OfFilesAndBack)
{
    Files files;
    TestEngine t;
    t.engine->launch.workingFolder = files.folder.path();
    files.write(u"man.bin"_s, "Man");
    files.write(u"m.bin"_s, "M");
    files.write(u"long.bin"_s, QByteArray(100, 'x'));
    t.expectValues({
        {u"符号化（「man.bin」）", u"TWFu"},
        {u"符号化（「m.bin」）", u"TQ=="},
        {u"復元（「TWFu」,「ＢＡＳＥ６４」）", u"Man"},
        {u"復元（「TWFu」,「base64」）", u"Man"},
        {u"復元（「77,97,110」をバイナリから）", u"Man"},
        {u"復元（「130,160」,「ﾊﾞｲﾅﾘ」）", u"あ"},
        {u"復元（「TWFu」,「ＥＵＣ」）", u""},
    });
    // 100 bytes encode over two lines joined by CR LF.
    EXPECT_EQ(valueOf(t, u"符号化（「long.bin」）"_s).split(u"\r\n"_s).size(), 2);
    EXPECT_TRUE(t.platform.errors().isEmpty());
    // The missing file gives an empty value and a single error, the first error of this test since
    // the check above found none.
    EXPECT_EQ(valueOf(t, u"符号化（「none.bin」）"_s), QString());
    ASSERT_EQ(t.platform.errors().size(), 1);
    EXPECT_EQ(t.engine->reports.errorState.number, 201);
}

TEST(EncodingFunctions, UrlFormAndConversions)
{
    TestEngine t;
    t.expectValues({
        {u"ＵＲＬ形式（「a b」）", u"a+b"},
        {u"ＵＲＬ形式（「1/2」）", u"1%2F2"},
        {u"ＵＲＬ形式（「あ」）", u"%82%A0"},
        {u"ＵＲＬ形式（「あ」からＥＵＣで）", u"%A4%A2"},
        {u"ＵＲＬ形式（「あ」,「jis」）", u"%1B%24B%24%22%1B%28B"},
        {u"ＵＲＬ形式（「65,32」,「バイナリ」）", u"A+"},
        {u"変換（変換（「あ」,「なし」,「EUC」）,「EUC」,「なし」）", u"あ"},
        {u"変換（変換（「髙😀」,「なし」,「UTF8」）,「UTF8」,「なし」）", u"髙😀"},
        {u"変換（変換（「ンｱ」,「なし」,「JIS」）,「JIS」,「なし」）", u"ンア"},
        {u"変換（変換（「あ」,「なし」,「EUC」）,「EUC」,「UTF8」）", u"\u81E3\u0082"},
        {u"変換（「あ」,「なし」,「euc」）", u"あ"},  // 変換 compares its kinds exactly
    });
    // The two EUC bytes shown by the URL form above come back packed into one character, the first
    // byte in its low half.
    EXPECT_EQ(valueOf(t, u"変換（「あ」,「なし」,「EUC」）"_s), QString(QChar(0xA2A4)));
    EXPECT_TRUE(t.platform.errors().isEmpty());
}

TEST(EncodingFunctions, OpenReadsFilesByKind)
{
    Files files;
    files.write(u"sub/sjis.txt"_s, bytes({0x82, 0xA0, '\r', '\n', 'a'}));
    files.write(u"sub/table.CSV"_s, "\"x,y\",1\r\n2,3\r\n");
    files.write(u"sub/euc.txt"_s, bytes({0xA4, 0xA2, '\n', 0x8E, 0xB1}));
    files.write(u"sub/jis.txt"_s, bytes({0x1B, '$', 'B', 0x25, 0x73, 0x1B, '(', 'B', '\n'}));
    files.write(u"sub/utf8.txt"_s, bytes({0xE3, 0x81, 0x82, 0xFF, 0xF0, 0x9F, 0x98, 0x80}));
    files.write(u"sub/bytes.bin"_s, bytes({0, 255, 10}));
    TestEngine t;
    t.engine->launch.workingFolder = files.folder.path();
    // A "\" written by the program separates folders.
    t.expectValues({
        {u"開け（「sub\\sjis.txt」）", u"あ\r\na"},
        {u"開け（「sub/table.CSV」）", u"x{**}y,1\r\n2,3\r\n"},
        {u"開け（「sub\\euc.txt」,「ＥＵＣ」）", u"あ\r\nｱ"},
        {u"ＥＵＣで開け（「sub\\euc.txt」）", u"あ\r\nｱ"},
        {u"開け（「sub\\jis.txt」をjisで）", u"ン\r\n"},
        {u"ＪＩＳで開け（「sub\\jis.txt」）", u"ン\r\n"},
        {u"開け（「sub\\utf8.txt」,「utf8」）", u"あ😀"},
        {u"開け（「sub\\bytes.bin」,「バイナリ」）", u"0,255,10"},
    });
    EXPECT_TRUE(t.platform.errors().isEmpty());
    // An absolute path is read as well as one relative to the working folder.
    EXPECT_EQ(valueOf(t, QStringLiteral("開け（「%1」）").arg(files.path(u"sub/sjis.txt"_s))), u"あ\r\na"_s);
}

TEST(EncodingFunctions, OpenReportsMissingFiles)
{
    struct Case {
        const char16_t* call;
        const char16_t* value;
        int message;
    };
    const Case cases[] = {
        {u"開け（「missing.txt」）", u"", 201},
        {u"開け（「missing.txt」,「ＪＩＳ」）", u"", 201},
        {u"開け（「missing.txt」,「ＵＴＦ８」）", u"", 201},
        {u"ＥＵＣで開け（「missing.txt」）", u"{no}", 204},
        {u"開け（「sub」）", u"", 201},  // a folder is no file
    };
    Files files;
    QDir(files.folder.path()).mkdir(u"sub"_s);
    // A new engine for each case keeps the error count at exactly one per call.
    for (const Case& c : cases) {
        TestEngine t;
        t.engine->launch.workingFolder = files.folder.path();
        EXPECT_EQ(valueOf(t, text(c.call)), text(c.value)) << text(c.call).toStdString();
        ASSERT_EQ(t.platform.errors().size(), 1) << text(c.call).toStdString();
        EXPECT_EQ(t.engine->reports.errorState.number, c.message) << text(c.call).toStdString();
        // The message names the file or folder asked for.
        EXPECT_TRUE(t.platform.errors().first().contains(u"missing.txt"_s)
                    || t.platform.errors().first().contains(u"sub"_s));
    }
}

TEST(EncodingFunctions, ScramblerUndoesItselfAndReportsWhatItCannotMap)
{
    TestEngine t;
    t.expectValues({
        {u"簡易符号化（「abc」,0）", u"=<;"},
        {u"簡易符号化（「=<;」,0）", u"abc"},
        {u"簡易符号化（簡易符号化（「Hello,World」,1）,1）", u"Hello,World"},
        {u"簡易符号化（「」,7）", u""},
    });
    // Keys 0 and 1 each undo themselves, and the empty text stays empty.
    EXPECT_TRUE(t.platform.errors().isEmpty());
    // あ (0x82A0) with the key 0 lands on 0x7DFE, which is no character.
    EXPECT_EQ(valueOf(t, u"簡易符号化（「aあ」,0）"_s), QString());
    ASSERT_EQ(t.platform.errors().size(), 1);
    // The whole result is empty, not partly scrambled, and the message names the character that
    // failed.
    EXPECT_EQ(t.engine->reports.errorState.number, 4);
    EXPECT_TRUE(t.platform.errors().first().contains(u"あ"_s));
}

TEST(EncodingCommands, RestoreWritesTheDecodedBytes)
{
    Files files;
    files.write(u"out/old.bin"_s, "a much longer old content");
    TestEngine t;
    t.engine->launch.workingFolder = files.folder.path();
    // The longer old file must end up holding only the decoded bytes, and the new file goes into
    // the folder already made for the old one.
    t.run(u"「TWFu」を「out\\old.bin」に復元\r\n「AP8K」を「out/new.bin」に復元"_s);
    EXPECT_TRUE(t.platform.errors().isEmpty());
    EXPECT_EQ(files.read(u"out/old.bin"_s), QByteArray("Man"));
    EXPECT_EQ(files.read(u"out/new.bin"_s), bytes({0, 255, 10}));
}

TEST(EncodingCommands, RestoreAsksTheProtectionSetting)
{
    Files files;
    // The file flag set in this process's private settings, removed again.
    ASSERT_TRUE(interpreter::WriteStoredProtectionSetting(interpreter::EncodeProtectionSetting({1})));
    TestEngine t;
    t.engine->launch.workingFolder = files.folder.path();
    t.run(u"「TWFu」を「kept.bin」に復元"_s);
    // The setting is cleared before the assertions, so a failing ASSERT_EQ cannot return early and
    // leave the flag set for later tests.
    EXPECT_TRUE(interpreter::WriteStoredProtectionSetting(QString()));
    ASSERT_EQ(t.platform.errors().size(), 1);
    EXPECT_EQ(t.engine->reports.errorState.number, 99);
    // The refusal happens before any file is created.
    EXPECT_FALSE(QFile::exists(files.path(u"kept.bin"_s)));
}

}  // namespace
}  // namespace qoz::testing
