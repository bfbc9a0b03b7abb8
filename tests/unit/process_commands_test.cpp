/*
 * Tests for the commands that start other programs, wait, run or refer to program files and talk
 * between running programs. Most tests build a ProcessFixture, whose temporary folder is both the
 * engine's working folder and the place where helper scripts are written and where their output
 * files are read back. StoppingPlatform counts waits through RecordingPlatform and stops its
 * engine after a set number of them, so a long wait can be checked quickly. The channel test
 * points TMPDIR at a temporary folder for its engines' lifetime so that no real channel folder is
 * touched.
 */
#include "private_user_folders.h"
#include "test_platform.h"

#include "container/packed_format.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qoz::testing {
namespace {

using namespace Qt::StringLiterals;

// A temporary working folder with an engine that runs in it, so that relative names such as
// ./run.sh or other.qoz are found in the folder.
struct ProcessFixture {
    ProcessFixture() { t.engine->launch.workingFolder = folder.path(); }

    // Writes the file and returns its full path; a failed open is only an expectation failure, so
    // the test goes on. The execute bit is needed for a script's #! line to be started directly.
    QString write(const QString& name, const QByteArray& content, bool executable = false)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        if (executable) file.setPermissions(file.permissions() | QFile::ExeOwner);
        return path;
    }
    // Returns an empty string when the file is missing, so a check on its content fails instead of
    // stopping the test.
    QString read(const QString& name)
    {
        QFile file(folder.filePath(name));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Declared before t so that it exists when the constructor reads its path, and is removed only
    // after the engine is gone.
    QTemporaryDir folder;
    TestEngine t;
};

// The script writes each argument it gets on a line of its own.
constexpr char ArgumentsScript[] =
    "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/args.txt\"\n";

TEST(StartCommand, TheCommandLineIsSplitIntoArgumentsAndNeverGivenToAShell)
{
    ProcessFixture f;
    f.write(u"my script.sh"_s, ArgumentsScript, true);
    f.t.run(
        u"「\"my script.sh\" \"a b\" ; $(touch pwned) `touch pwned2` 'x y' \\\"q\\\"」を起動して待つ\r\nそれを表示"_s);
    EXPECT_TRUE(f.t.platform.errors().isEmpty()) << f.t.platform.errors().join(u'\n').toStdString();
    // Quotes group words and are dropped: "a b" stays one argument and \"q\" arrives as "q", while
    // ; and the other shell signs arrive as plain words, and single quotes group nothing, so 'x y'
    // becomes 'x and y'.
    EXPECT_EQ(f.read(u"args.txt"_s), u"a b\n;\n$(touch\npwned)\n`touch\npwned2`\n'x\ny'\n\"q\"\n"_s);
    // The files would exist only if a shell had run the command substitutions.
    EXPECT_FALSE(QFile::exists(f.folder.filePath(u"pwned"_s)));
    EXPECT_FALSE(QFile::exists(f.folder.filePath(u"pwned2"_s)));
    // それ is the started program's process id.
    ASSERT_EQ(f.t.platform.shown().size(), 1);
    EXPECT_GT(f.t.platform.shown().first().toLongLong(), 0);
}

TEST(StartCommand, FailuresSayWhetherTheProgramIsMissingOrNoProgram)
{
    ProcessFixture f;
    f.write(u"notes.txt"_s, "just text\n");
    f.write(u"marked.txt"_s, "just text with the execute bit\n", true);
    QDir(f.folder.path()).mkdir(u"folder"_s);
    const struct {
        const char16_t* program;
        int number;
    } cases[] = {
        {u"「qozlet-surely-not-a-program」を起動", 201},
        {u"「./missing」を起動", 201},
        {u"「デフラグ」を起動", 201},
        {u"「./notes.txt」を起動", 209},
        {u"「./marked.txt」を起動", 209},
        {u"「./folder」を起動", 209},
    };
    for (const auto& c : cases) {
        // Cleared before each case so that errors() holds only this case's message: 201 for a name
        // that cannot be found, 209 for a file or folder that is there but cannot be started,
        // execute bit or not.
        f.t.platform.boxes.clear();
        f.t.run(QString::fromUtf16(c.program));
        EXPECT_EQ(f.t.engine->reports.errorState.number, c.number) << QString::fromUtf16(c.program).toStdString();
        EXPECT_EQ(f.t.platform.errors().size(), 1) << QString::fromUtf16(c.program).toStdString();
    }
}

TEST(StartCommand, StartingAndWaitingWithTheSystemProtected)
{
    ProcessFixture f;
    f.write(u"run.sh"_s, ArgumentsScript, true);
    // With this protection both starts fail with error 99, and the missing args.txt shows neither
    // script ran.
    interpreter::ApplyProtectionText(u"220"_s, f.t.engine->launch.ProtectionFlags);
    f.t.run(u"「./run.sh a」を起動\r\n「./run.sh b」を起動して待つ"_s);
    EXPECT_EQ(f.t.engine->reports.errorState.number, 99);
    EXPECT_EQ(f.t.platform.errors().size(), 2);
    EXPECT_FALSE(QFile::exists(f.folder.filePath(u"args.txt"_s)));
}

TEST(StartAndWait, ReturnsWhenTheProgramHasEndedWithWindowMessagesRunningMeanwhile)
{
    ProcessFixture f;
    f.write(u"slow.sh"_s, "#!/bin/sh\nsleep 0.3\necho done > \"$(dirname \"$0\")/finished.txt\"\n", true);
    f.t.run(u"「./slow.sh」を起動して待つ"_s);
    EXPECT_EQ(f.read(u"finished.txt"_s), u"done\n"_s);
    // More than three waits show that window messages were handled while the script slept.
    EXPECT_GT(f.t.platform.waited, 3);

    // 起動 alone does not wait.
    ProcessFixture g;
    g.write(u"slow.sh"_s, "#!/bin/sh\nsleep 0.5\necho done > \"$(dirname \"$0\")/finished.txt\"\n", true);
    g.t.run(u"「./slow.sh」を起動"_s);
    // Checked at once, well before the half-second sleep ends.
    EXPECT_FALSE(QFile::exists(g.folder.filePath(u"finished.txt"_s)));
}

// A platform that asks the run to stop after a number of waits.
class StoppingPlatform : public RecordingPlatform {
public:
    void waitForEvents(int milliseconds) override
    {
        RecordingPlatform::waitForEvents(milliseconds);
        // Equality makes the stop fire once, on the exact wait, and only after the engine has been
        // wired in.
        if (waited == stopAfter && engine) engine->DoStop();
    }
    int stopAfter = 0;
    interpreter::Engine* engine = nullptr;
};

TEST(WaitCommand, WaitsTheSecondsGivenUnlessStopped)
{
    TestEngine t;
    QElapsedTimer clock;
    clock.start();
    t.run(u"「0.3」を待て\r\n「後」を表示"_s);
    EXPECT_GE(clock.elapsed(), 300);
    EXPECT_EQ(t.platform.shown(), QStringList{u"後"_s});

    t.platform.boxes.clear();
    t.run(u"待て"_s);
    EXPECT_EQ(t.engine->reports.errorState.number, 36);

    StoppingPlatform platform;
    // A runtime of its own, since the stop has to come from the platform the engine runs on.
    qoz::engine::RunTime runTime(platform);
    interpreter::Engine& engine = runTime.engine();
    platform.engine = &engine;
    platform.stopAfter = 5;
    engine.Run(u"10を待て\r\n「届かない」を表示"_s, 0, QString(), false);
    EXPECT_EQ(platform.waited, 5);
    EXPECT_TRUE(platform.shown().isEmpty());
}

TEST(RunFileCommand, TheFileRunsWithTheProgramsVariablesAndTheProgramGoesOn)
{
    ProcessFixture f;
    f.write(u"other.qoz"_s, "「他で」＆Aを表示\r\nA＝2\r\n手順は　他の手順\r\n「他の手順」を表示\r\n終わり\r\n"_ba);
    f.write(u"hidden.qzx"_s, container::EncodeScrambledProgram(u"「隠し」を表示\r\nA＝A＋10"_s));
    f.t.run(
        u"A＝1\r\n「other」を実行\r\nAを表示\r\n「hidden.qzx」を実行\r\nAを表示\r\n自分の手順\r\n「none」を実行\r\n「最後」を表示\r\n手順は　自分の手順\r\n「自分」を表示\r\n終わり"_s);
    // A is 1 inside other.qoz and 2 after it; the scrambled file adds 10, giving 12; the program's
    // own procedure is still found after both files.
    EXPECT_EQ(f.t.platform.shown(), (QStringList{u"他で1"_s, u"2"_s, u"隠し"_s, u"12"_s, u"自分"_s, u"最後"_s}));
    ASSERT_EQ(f.t.platform.errors().size(), 1);
    EXPECT_TRUE(f.t.platform.errors().first().contains(u"none.qoz"_s));
}

TEST(ReferCommand, TheFilesProceduresJoinTheProgram)
{
    ProcessFixture f;
    f.write(u"lib.qoz"_s, "手順は　挨拶（名前）\r\n「こんにちは」＆名前を表示\r\n終わり\r\n"_ba);
    f.t.run(u"「lib.qoz」を参照\r\n挨拶　「花子」\r\n「lib」を参照"_s);
    EXPECT_EQ(f.t.platform.shown(), QStringList{u"こんにちは花子"_s});
    // Referring to the same file by its name without extension reports error 201.
    EXPECT_EQ(f.t.engine->reports.errorState.number, 201);
}

TEST(Communication, EveryProgramOnTheChannelReceivesEachMessageOnce)
{
    QTemporaryDir temporary;
    const QByteArray savedTemporary = qgetenv("TMPDIR");
    // Channel files go under TMPDIR, so every engine made in the block below uses the temporary
    // folder.
    qputenv("TMPDIR", temporary.path().toLocal8Bit());
    {
        TestEngine first;
        TestEngine second;
        const QString receiver = u"終了\r\n手順は　受信\r\n「受けた:」＆プログラム間メッセージを表示\r\n終わり\r\n"_s;
        first.run(u"「通信」を受信に「部屋」で開始\r\n"_s + receiver);
        second.run(u"「通信」を受信に「部屋」で開始\r\n「やあ」を送信\r\n休憩\r\n休憩\r\n"_s + receiver);
        // The sender hears its own message once, however often it looks.
        EXPECT_EQ(second.platform.shown(), QStringList{u"受けた:やあ"_s});
        first.run(u"休憩\r\n休憩\r\n"_s + receiver);
        EXPECT_EQ(first.platform.shown(), QStringList{u"受けた:やあ"_s});

        // Another channel hears nothing.
        TestEngine other;
        other.run(u"「通信」を受信に「別室」で開始\r\n休憩\r\n"_s + receiver);
        EXPECT_TRUE(other.platform.shown().isEmpty());

        second.run(u"「二通目」を送信\r\n"_s + receiver);
        first.run(u"休憩\r\n"_s + receiver);
        EXPECT_EQ(first.platform.shown().last(), u"受けた:二通目"_s);
        EXPECT_EQ(valueOf(first, u"プログラム間メッセージ"_s), u"二通目"_s);
    }
    // Restored only after the block has destroyed every engine.
    qputenv("TMPDIR", savedTemporary);
    // The user's folder for channels is private to the user.
    const QFileInfo channels(temporary.filePath(u"qozlet-channels-"_s + QString::number(::getuid())));
    EXPECT_TRUE(channels.isDir());
    // No group or other read or write bit may be set on the channel folder.
    EXPECT_EQ(channels.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
}

}  // namespace
}  // namespace qoz::testing
