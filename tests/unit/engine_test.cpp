/*
 * Runs small programs through a TestEngine and checks what its RecordingPlatform saw: the texts
 * shown, the error boxes with their ［file line エラー番号N］ suffixes, the engine's status and flow
 * flags, and what execution cached in statement records. Table-driven cases build a fresh
 * TestEngine per case, so nothing carries over unless a test deliberately reruns one engine. A few
 * tests build a RunTime by hand, either to add a command through TestSide or to give the engine a
 * platform whose wait stops it. nestedBlocksProgram and guarded generate programs, and
 * messagePositions turns each error box into a "line:number" pair that runCases compares.
 */
#include "test_platform.h"

#include "container/program_file.h"
#include "engine/qoz.h"
#include "interpreter/command_resolution.h"
#include "interpreter/extensions.h"
#include "interpreter/message_reporting.h"
#include "interpreter/variables.h"
#include "platform/message_box_style.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>

namespace qoz::testing {
namespace {

using interpreter::EngineStates::Cancelled;
using interpreter::EngineStates::Idle;
using interpreter::EngineStates::Paused;
using interpreter::EngineStates::Running;
using language::StatementKind;

// The definition between 手順は and 終わり is skipped at top level, so only 外 appears, no error box
// opens and the engine is back to Idle afterwards.
TEST(EngineRun, ProcedureBodiesAreSkippedAtTopLevel)
{
    TestEngine t;
    t.run(QStringLiteral("手順は　A\r\n「中」を表示\r\n終わり\r\n「外」を表示"));
    EXPECT_EQ(t.platform.shown(), QStringList{QStringLiteral("外")});
    EXPECT_TRUE(t.platform.errors().isEmpty());
    EXPECT_EQ(t.engine->GetStatus(), Idle);
}

TEST(EngineRun, UnknownCommandReportsErrorOneAndRunsOn)
{
    TestEngine t;
    t.run(QStringLiteral("「a」を表示\r\nぴよ\r\n「b」を表示"));
    ASSERT_EQ(t.platform.errors().size(), 1);
    EXPECT_EQ(t.platform.errors().first(),
              QStringLiteral(
                  "知らない命令です。\r\n命令が正しいか確認してください。\r\nぴよ\r\n［test.qoz 2行目 エラー番号1］"));
    // boxes[0] is the display of a, so boxes[1] is the error box; masking its style with 0x0F
    // ignores any higher bits before comparing with 1.
    EXPECT_EQ(t.platform.shown(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    // An error box offers Cancel.
    EXPECT_EQ(t.platform.boxes[1].style & 0x0F, 1);
    // errorState keeps the line and word of the reported error, and GetErrLine returns that same
    // line.
    EXPECT_EQ(t.engine->reports.errorState.line, 2);
    EXPECT_EQ(t.engine->reports.errorState.word, QStringLiteral("ぴよ"));
    EXPECT_EQ(interpreter::GetErrLine(*t.engine), 2);
}

TEST(EngineRun, CancelStopsTheRunAndSilencesLaterMessages)
{
    TestEngine t;
    // The first box is answered with Cancel, so neither the later display nor the second unknown
    // word ぽよ opens a box.
    t.platform.answers = {platform::Cancel};
    t.run(QStringLiteral("ぴよ\r\n「見えない」を表示\r\nぽよ"));
    EXPECT_EQ(t.platform.boxes.size(), 1);
    EXPECT_TRUE(t.engine->flow.StopFlag);
    EXPECT_EQ(t.engine->GetStatus(), Cancelled);
    // A ReportError call made after the cancelled run still opens no box, so the count stays at
    // one.
    interpreter::ReportError(*t.engine, 1, 0, QStringLiteral("x"));
    EXPECT_EQ(t.platform.boxes.size(), 1);
}

TEST(EngineRun, HandlerCacheIsFilledOnFirstExecution)
{
    TestEngine t;
    t.run(QStringLiteral("「x」を表示しろ"));
    // entries[0] is the program just run and statement 0 its only statement. Executing it fills
    // the memo, and the cached handler must be the one CommandTable holds for 表示, although the
    // statement says 表示しろ.
    const language::StatementRecord& record = t.engine->programs.entries[0].statements->at(0);
    const interpreter::ResolvedHandler* resolved = record.memo.get<interpreter::ResolvedHandler>();
    ASSERT_NE(resolved, nullptr);
    EXPECT_EQ(resolved->handler, t.engine->vocabulary().CommandTable.find(QStringLiteral("表示"))->handler);
}

TEST(EngineRun, ProcedureCallsChangeTheRecordKind)
{
    TestEngine t;
    t.run(QStringLiteral("挨拶\r\n「x」を挨拶\r\n手順は　挨拶\r\n「やあ」を表示\r\n終わり"));
    const auto& statements = *t.engine->programs.entries[0].statements;
    // The bare call on the first line became ProcedureCall and the call with a を argument became
    // ProcedureCallWithArgs. The definition comes after both calls, yet 挨拶 was found.
    EXPECT_EQ(statements[0].kind, StatementKind::ProcedureCall);
    EXPECT_EQ(statements[1].kind, StatementKind::ProcedureCallWithArgs);
    // A particle argument for a procedure without parameters is refused.
    EXPECT_EQ(t.platform.shown(), QStringList{QStringLiteral("やあ")});
    // Only the bare call shows やあ; the call with an argument gives one error that names the
    // procedure.
    ASSERT_EQ(t.platform.errors().size(), 1);
    EXPECT_TRUE(t.platform.errors().first().contains(QStringLiteral("オリジナル命令「挨拶」")));
}

TEST(EngineRun, StatementLoopNeverRunsPastTheLastStatement)
{
    TestEngine t;
    // A handler that moves CurrentLine beyond the end ends the loop.
    TestSide rows([](interpreter::HandlerBindings& bindings) {
        // Jump has static storage, so the table still exists after the lambda that registers it
        // returns.
        static constexpr interpreter::CommandRow Jump[] = {
            {u"飛べ",
             [](language::StatementRecord&, interpreter::HandlerContext& context) {
                 // The handler sets CurrentLine to 1000 with JumpFlag raised, far past the two
                 // statements. The run must end there, so the display on the next line never opens
                 // a box.
                 interpreter::EngineOf(context).flow.CurrentLine = 1000;
                 interpreter::EngineOf(context).flow.JumpFlag = true;
             }},
        };
        bindings.add(Jump);
    });
    RecordingPlatform platform;
    // Built by hand rather than through TestEngine so that the RunTime gets the extra handler
    // bindings.
    qoz::engine::RunTime runTime(platform, &rows);
    interpreter::Engine& engine = runTime.engine();
    engine.Run(QStringLiteral("飛べ\r\n「届かない」を表示"), 0, QString(), false);
    EXPECT_TRUE(platform.boxes.isEmpty());
}

TEST(EngineRun, SeveralSentencesRunLeftToRight)
{
    const struct {
        const char16_t* program;
        QStringList shown;
    } cases[] = {
        {u"「A」を表示。「B」を表示", {QStringLiteral("A"), QStringLiteral("B")}},
        {u"「A」を表示。「B」を表示。「C」を表示", {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}},
        {u"「A」を表示。もし　X＝1　なら　「B」を表示。「C」を表示", {}},
        {u"「A。B」を表示", {QStringLiteral("A。B")}},
    };
    // Each case gets a fresh engine. 。 splits sentences that run left to right, but inside 「」 it
    // is text. In the third case, with a もし among the sentences, the expected list is empty, so
    // not even A is shown.
    for (const auto& c : cases) {
        TestEngine t;
        t.run(QString::fromUtf16(c.program));
        EXPECT_EQ(t.platform.shown(), c.shown) << QString::fromUtf16(c.program).toStdString();
    }
}

TEST(EngineRun, AssignmentStoresTheValue)
{
    TestEngine t;
    // Both ＝ and は、 assign, and b finds the value stored under B.
    t.run(QStringLiteral("A＝「x」\r\nBは、「y」\r\nAを表示\r\nbを表示"));
    EXPECT_EQ(t.platform.shown(), (QStringList{QStringLiteral("x"), QStringLiteral("y")}));
}

TEST(EngineRun, NewRunStartsAfreshButNestedRunKeepsState)
{
    TestEngine t;
    t.run(QStringLiteral("A＝「1」\r\n手順は　P\r\n終わり"));
    EXPECT_TRUE(t.engine->programs.procedures.contains(QStringLiteral("P")));
    // With true as the last argument, Run keeps the previous run's variables, so A still shows 1.
    t.engine->Run(QStringLiteral("Aを表示"), 0, QString(), true);
    EXPECT_EQ(t.platform.shown().last(), QStringLiteral("1"));
    // t.run starts afresh: A is unset, so Aを表示 shows the name A itself, and procedure P from the
    // first run is gone.
    t.run(QStringLiteral("Aを表示"));
    EXPECT_EQ(t.platform.shown().last(), QStringLiteral("A"));
    EXPECT_FALSE(t.engine->programs.procedures.contains(QStringLiteral("P")));
}

// `levels` nested もし blocks whose conditions hold around one 表示, then one
// more 表示 after them.
QString nestedBlocksProgram(int levels)
{
    // The 表示 lands on program line levels + 1. For levels = 2 the program is two もし lines,
    // 「深い」を表示, two もし終わり lines and then 「後」を表示, six lines in all.
    return QStringLiteral("もし　1＝1　なら\r\n").repeated(levels) + QStringLiteral("「深い」を表示\r\n")
           + QStringLiteral("もし終わり\r\n").repeated(levels) + QStringLiteral("「後」を表示\r\n");
}

TEST(EngineRun, DeeplyNestedBlocksRunAndTooDeepOnesAreRefusedWithOneMessage)
{
    {
        // Preparing this many levels once took seconds.
        TestEngine t;
        // 3000 levels, all holding: both texts show and no error opens.
        t.run(nestedBlocksProgram(3000));
        EXPECT_EQ(t.platform.shown(), (QStringList{QStringLiteral("深い"), QStringLiteral("後")}));
        EXPECT_TRUE(t.platform.errors().isEmpty());
    }
    {
        // Past the limit nothing runs: the run would only exhaust the stack.
        TestEngine t;
        t.run(nestedBlocksProgram(language::MaxIfNesting + 1));
        EXPECT_TRUE(t.platform.shown().isEmpty());
        ASSERT_EQ(t.platform.errors().size(), 1);
        // A text given straight to Run names only the line in this message, while run-time
        // messages such as the unknown-command one name test.qoz.
        EXPECT_EQ(t.platform.errors().first(),
                  QStringLiteral("「もし」の入れ子が深すぎます（10000段まで）。\r\n"
                                 "「もし」と「もし終わり」の組を確認してください。\r\n［10001行目 エラー番号91］"));
    }
    {
        // A program file, run or referred to, is named with the line.
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("深い.qoz"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(nestedBlocksProgram(language::MaxIfNesting + 1).toUtf8());
        file.close();
        for (const QString& program : {QString(), QStringLiteral("「") + path + QStringLiteral("」を参照")}) {
            TestEngine t;
            if (program.isEmpty())
                engine::Qoz(*t.engine).RunFile(path, 0, false);
            else
                t.run(program);
            ASSERT_EQ(t.platform.errors().size(), 1);
            EXPECT_TRUE(t.platform.errors().first().endsWith(QStringLiteral("\r\n［深い.qoz 10001行目 エラー番号91］")))
                << t.platform.errors().first().toStdString();
        }
    }
}

TEST(EngineRun, BlockWithoutItsEndIsNamedAtItsOpeningLine)
{
    const struct {
        const char* name;
        const char16_t* program;
        QStringList shown;
        QList<int> lines;  // where the run names the open blocks, in order
    } cases[] = {
        // The block's lines run up to the end of the file, and the line after
        // the last line break is empty: the block was once named there.
        {"condition holds",
         u"「前」を表示\r\nもし　1＝1　なら\r\n「中」を表示\r\n「後」を表示\r\n",
         {QStringLiteral("前"), QStringLiteral("中"), QStringLiteral("後")},
         {2}},
        {"condition fails", u"「前」を表示\r\nもし　1＝2　なら\r\n「中」を表示\r\n", {QStringLiteral("前")}, {2}},
        {"a branch runs",
         u"もし　1＝2　なら\r\n「一」を表示\r\n他でもし　1＝1　なら\r\n「二」を表示\r\n",
         {QStringLiteral("二")},
         {1}},
        {"nested blocks left open",
         u"もし　1＝1　なら\r\n「外」を表示\r\nもし　2＝2　なら\r\n「内」を表示\r\n",
         {QStringLiteral("外"), QStringLiteral("内")},
         {3, 1}},
    };
    for (const auto& c : cases) {
        TestEngine t;
        t.run(QString::fromUtf16(c.program));
        EXPECT_EQ(t.platform.shown(), c.shown) << c.name;
        // Preparation names the innermost open block first.
        const QStringList errors = t.platform.errors();
        ASSERT_EQ(errors.size(), 1 + c.lines.size()) << c.name;
        EXPECT_TRUE(errors[0].endsWith(QStringLiteral("［%1行目 エラー番号24］").arg(c.lines.first()))) << c.name;
        for (qsizetype k = 0; k < c.lines.size(); ++k)
            EXPECT_TRUE(errors[1 + k].endsWith(QStringLiteral("［test.qoz %1行目 エラー番号24］").arg(c.lines[k])))
                << c.name << ": " << errors[1 + k].toStdString();
        // GetErrLine ends on the last message's line, which is the outermost open block.
        EXPECT_EQ(interpreter::GetErrLine(*t.engine), c.lines.last()) << c.name;
    }
}

TEST(EngineFacade, PauseTogglesAndStopEndsLoops)
{
    TestEngine t;
    engine::Qoz qoz(*t.engine);
    EXPECT_EQ(qoz.GetStatus(), Idle);
    // No run is active, so the state is set to Running by hand. DoPause then switches Running to
    // Paused, and Paused back to Running.
    t.engine->flow.EngineState = Running;
    qoz.DoPause();
    EXPECT_EQ(qoz.GetStatus(), Paused);
    qoz.DoPause();
    EXPECT_EQ(qoz.GetStatus(), Running);
    qoz.DoStop();
    EXPECT_TRUE(t.engine->flow.StopFlag);
    EXPECT_EQ(qoz.GetStatus(), Running);  // DoStop leaves the state alone
}

TEST(EngineFacade, RunComndRunsOneStatementWithoutCaching)
{
    TestEngine t;
    engine::Qoz qoz(*t.engine);
    qoz.RunComnd(QStringLiteral("「一つ」を表示"));
    // RunComnd takes one line of text; 。 still splits it, so A and B both show after 一つ.
    qoz.RunComnd(QStringLiteral("「A」を表示。「B」を表示"));
    EXPECT_EQ(t.platform.shown(), (QStringList{QStringLiteral("一つ"), QStringLiteral("A"), QStringLiteral("B")}));
}

TEST(EngineFacade, RunFileOfAMissingFileReportsIt)
{
    TestEngine t;
    engine::Qoz qoz(*t.engine);
    // The path is given inside double quotes, but the message names it without them. A missing
    // file gives error 201, and RunFile returns false.
    EXPECT_FALSE(qoz.RunFile(QStringLiteral("\"/nonexistent/なし.qoz\""), 0, false));
    ASSERT_EQ(t.platform.errors().size(), 1);
    EXPECT_TRUE(t.platform.errors().first().startsWith(QStringLiteral("/nonexistent/なし.qozが見つかりません。")));
    EXPECT_EQ(t.engine->reports.errorState.number, 201);
}

TEST(EngineFacade, RunFileSaysWhyAFileThatIsThereIsNotRun)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Larger than any program is allowed to be; sparse, so it costs no room
    // and is refused without being read.
    const QString huge = folder.filePath(QStringLiteral("huge.qoz"));
    QFile file(huge);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Resizing to one byte over MaxProgramFileSize makes the file larger than the 256MB limit its
    // message names.
    ASSERT_TRUE(file.resize(container::MaxProgramFileSize + 1));
    file.close();
    // A named pipe nobody writes to would hold the run for ever.
    const QString pipe = folder.filePath(QStringLiteral("pipe.qoz"));
    // mkfifo returns 0 once the named pipe exists; mode 0600 gives access to the owner only.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const struct {
        QString path;
        QString message;
        int number;
    } cases[] = {
        // Opened, but reading it fails.
        {QStringLiteral("/proc/self/mem"), QStringLiteral("/proc/self/memを読み込めません。"), 201},
        {huge, huge + QStringLiteral("は大きすぎるため、プログラムとして読み込めません（256MBまで）。"), 201},
        {pipe, pipe + QStringLiteral("は普通のファイルではないため、読み込めません。"), 210},
        {QStringLiteral("/dev/zero"), QStringLiteral("/dev/zeroは普通のファイルではないため、読み込めません。"), 210},
    };
    // Each path gets a fresh engine. RunFile must return false with one message starting with the
    // expected text. errorState holds 201 for files that could not be read and 210 for ones that
    // are not regular files.
    for (const auto& c : cases) {
        TestEngine t;
        engine::Qoz qoz(*t.engine);
        EXPECT_FALSE(qoz.RunFile(c.path, 0, false)) << c.path.toStdString();
        ASSERT_EQ(t.platform.errors().size(), 1) << c.path.toStdString();
        EXPECT_TRUE(t.platform.errors().first().startsWith(c.message)) << t.platform.errors().first().toStdString();
        EXPECT_EQ(t.engine->reports.errorState.number, c.number);
    }
}

TEST(EngineFacade, WaitReturnsWhenNothingCanDeliverEvents)
{
    TestEngine t;
    // The platform has no event sources here, so 待機 returns instead of waiting, and the next line
    // shows 後.
    t.run(QStringLiteral("待機\r\n「後」を表示"));
    EXPECT_EQ(t.platform.shown(), QStringList{QStringLiteral("後")});
    EXPECT_GE(t.platform.processed, 2);  // once before the run, once in the wait
}

TEST(EngineFacade, WaitLoopRunsUntilStopped)
{
    TestEngine t;
    t.platform.eventSources = true;
    // A host stops the run from an event; here the platform's wait does it.
    struct StoppingPlatform : RecordingPlatform {
        interpreter::Engine* engine = nullptr;
        // waited counts the calls, and the third call invokes DoStop on the engine under test.
        void waitForEvents(int) override
        {
            if (++waited == 3) engine->DoStop();
        }
    } platform;
    platform.eventSources = true;
    qoz::engine::RunTime runTime(platform);
    interpreter::Engine& engine = runTime.engine();
    // The engine is made inside runTime, so its address can only be handed to the platform after
    // runTime exists.
    platform.engine = &engine;
    engine.Run(QStringLiteral("待機\r\n「届かない」を表示"), 0, QString(), false);
    // With event sources present, 待機 keeps waiting until the stop. So the platform waited exactly
    // three times, the display after it never ran, and the engine is Idle again rather than
    // Cancelled.
    EXPECT_EQ(platform.waited, 3);
    EXPECT_TRUE(platform.shown().isEmpty());
    EXPECT_EQ(engine.GetStatus(), Idle);
}

}  // namespace
}  // namespace qoz::testing

namespace qoz::testing {
namespace {

// Records each HostNotify as name|text and answers with leaveUnhandled. The test below shows that
// false ends the statement at the host, while true lets resolution go on to the command. HostQuery
// answers an empty text and HostSet reports success.
class RecordingHost : public interpreter::HostInterface {
public:
    bool HostNotify(const QString& name, const QString& text) override
    {
        notified.append(name + u'|' + text);
        return leaveUnhandled;
    }
    QString HostQuery(const QString&) override { return {}; }
    bool HostSet(const QString&, const QString&, double, const QString&) override { return true; }

    QStringList notified;
    bool leaveUnhandled = false;
};

TEST(CommandResolution, CallerQualifiedStatementsGoToTheHost)
{
    TestEngine t;
    RecordingHost host;
    t.engine->installHost(&host);
    t.engine->launch.LaunchMode = interpreter::LaunchModes::Hosted;  // so that 報告 reaches it
    t.run(QStringLiteral("「x」を呼び出し元の報告"));
    // The host gets 報告 with the を argument as written, brackets included, and no box opens.
    EXPECT_EQ(host.notified, QStringList{QStringLiteral("報告|「x」")});
    EXPECT_TRUE(t.platform.boxes.isEmpty());

    // Left unhandled, resolution goes on and finds the command 報告, which
    // reports its own evaluated を argument to the host.
    host.notified.clear();
    host.leaveUnhandled = true;
    t.run(QStringLiteral("呼び出し元の「y」を報告"));
    // There are two notifications: the host's own, with 「y」 as written, and then one sent by the
    // command 報告, whose evaluated text is checked only for the name.
    ASSERT_EQ(host.notified.size(), 2);
    EXPECT_EQ(host.notified.first(), QStringLiteral("報告|「y」"));
    EXPECT_TRUE(host.notified.last().startsWith(QStringLiteral("報告|")));
    EXPECT_TRUE(t.platform.errors().isEmpty());

    // Without a host the statement does nothing more.
    TestEngine alone;
    alone.run(QStringLiteral("「x」を呼び出し元の報告"));
    EXPECT_TRUE(alone.platform.boxes.isEmpty());
}

TEST(CommandResolution, PronounObjectsAreLookedUpQuietly)
{
    TestEngine t;
    // それ is read before anything has set it, yet no error opens; the last line shows z.
    t.run(QStringLiteral("A＝「z」\r\nそれを表示\r\nAを表示"));
    EXPECT_EQ(t.platform.errors().size(), 0);
    EXPECT_EQ(t.platform.shown().last(), QStringLiteral("z"));
}

}  // namespace
}  // namespace qoz::testing

namespace qoz::testing {
namespace {

TEST(DisplayCommand, TextAndStyleWords)
{
    const struct {
        const char16_t* program;
        const char16_t* text;
        int style;
    } cases[] = {
        {u"「a」を表示", u"a", 0},
        {u"「a」を情報で表示", u"a", 64},
        {u"「a」を情報＋はいといいえで表示", u"a", 68},  // はいといいえ holds a と of its own
        {u"「a」を警告+ＯＫとキャンセルで表示", u"a", 49},
        {u"「a」を3で表示", u"a", 3},
        {u"「b」と表示", u"b", 0},
        {u"「b」と禁止で表示", u"b", 16},
    };
    // Each case opens one box. Its style adds up the style words: 68 for 情報 with はいといいえ is 64 for
    // 情報 alone plus 4. A number such as 3 is taken as the style itself, ＋ and + both join words,
    // and と works like を. The caption is Qozita in every case.
    for (const auto& c : cases) {
        TestEngine t;
        t.run(QString::fromUtf16(c.program));
        ASSERT_EQ(t.platform.boxes.size(), 1) << QString::fromUtf16(c.program).toStdString();
        EXPECT_EQ(t.platform.boxes[0].text, QString::fromUtf16(c.text)) << QString::fromUtf16(c.program).toStdString();
        EXPECT_EQ(t.platform.boxes[0].style, c.style) << QString::fromUtf16(c.program).toStdString();
        EXPECT_EQ(t.platform.boxes[0].caption, QStringLiteral("Qozita"));
    }
}

}  // namespace
}  // namespace qoz::testing

namespace qoz::testing {
namespace {

// A program given as lines, what it shows, and the lines and numbers of the
// messages it reports ("3:90" for message 90 on line 3).
struct ProgramCase {
    const char* label;
    QStringList lines;
    QStringList shown;
    // Expected messages in order, each as line:number; an empty list means no error box.
    QStringList messages;
};

// "line:number" of every error box, from its position suffix.
QStringList messagePositions(const TestEngine& t)
{
    // Take the suffix ［test.qoz 3行目 エラー番号90］. The text between the space after the file name and
    // 行目 gives 3. The text from five characters past the start of エラー番号 up to the closing ］ gives
    // 90. So the entry is 3:90. It depends on that space, which run-time messages carry after the
    // file name.
    QStringList positions;
    for (const QString& text : t.platform.errors()) {
        const qsizetype open = text.lastIndexOf(u'［');
        const QString suffix = text.mid(open);  // ［test.qoz 3行目 エラー番号90］
        const qsizetype space = suffix.indexOf(u' ');
        const qsizetype lineEnd = suffix.indexOf(QStringLiteral("行目"));
        const qsizetype number = suffix.indexOf(QStringLiteral("エラー番号")) + 5;
        positions.append(suffix.mid(space + 1, lineEnd - space - 1) + u':'
                         + suffix.mid(number, suffix.size() - number - 1));
    }
    return positions;
}

void runCases(std::initializer_list<ProgramCase> cases)
{
    for (const ProgramCase& c : cases) {
        TestEngine t;
        t.run(c.lines.join(QStringLiteral("\r\n")));
        EXPECT_EQ(t.platform.shown(), c.shown) << c.label;
        EXPECT_EQ(messagePositions(t), c.messages) << c.label;
    }
}

// Every pass calls 一回, which ends the run once a loop has gone on far too
// long: a loop that never ends shows "止めた" instead of hanging the test.
QStringList guarded(QStringList lines)
{
    // The procedure comes after the program's own lines, so the case lines keep their numbers. P
    // starts unset and counts passes: three calls leave P at 3. Past 100 passes, the run ends
    // after showing 止めた.
    lines << QStringLiteral("手順は　一回") << QStringLiteral("　P＝P＋1")
          << QStringLiteral("　もし　P＞100　なら　「止めた」を表示。終了") << QStringLiteral("終わり");
    return lines;
}

TEST(Loops, ABoundEndsTheLoopWhenTheCounterReachesOrPassesIt)
{
    runCases({
        {"no counter variable", guarded({"1から3まで繰り返す", "　一回", "繰り返し終わり", "Pを表示"}), {"3"}, {}},
        {"up to the bound, leaving the counter one past it",
         guarded({"Iに1から4まで繰り返す", "　一回", "　Iを表示", "繰り返し終わり", "Iを表示"}),
         {"1", "2", "3", "4", "5"},
         {}},
        {"a start above the bound counts down",
         guarded({"Iに3から1まで繰り返す", "　一回", "　Iを表示", "繰り返し終わり", "Iを表示"}),
         {"3", "2", "1", "0"},
         {}},
        {"down to a negative bound",
         guarded({"Iに1から－1まで繰り返す", "　一回", "　Iを表示", "繰り返し終わり", "Iを表示"}),
         {"1", "0", "-1", "-2"},
         {}},
        {"a body that steps past the bound",
         guarded({"Iに1から10まで繰り返す", "　一回", "　Iを表示", "　I＝I＋2", "繰り返し終わり", "Iを表示"}),
         {"1", "4", "7", "10", "13"},
         {}},
        {"start equal to the bound: one pass",
         guarded({"Iに5から5まで繰り返す", "　Iを表示", "繰り返し終わり", "Iを表示"}),
         {"5", "6"},
         {}},
        {"the counter's own value is the start",
         guarded({"I＝8", "Iに6まで繰り返す", "　一回", "　Iを表示", "繰り返し終わり"}),
         {"8", "7", "6"},
         {}},
        {"inline body without a counter variable", guarded({"「一回」を2から4まで繰り返す", "Pを表示"}), {"3"}, {}},
        {"inline body counting down",
         guarded({"「一回。Iを表示」をIに2から0まで繰り返す", "Iを表示"}),
         {"2", "1", "0", "-1"},
         {}},
        // Beyond the whole numbers a real holds exactly, one step down is the
        // same number: reported where the counter steps, and the loop ends.
        {"a body that sets the counter beyond whole-number precision",
         guarded({"Iに10から1まで繰り返す", "　一回", "　I＝10000000000000000000", "繰り返し終わり", "Pを表示"}),
         {"1"},
         {"4:90"}},
        {"a start beyond whole-number precision",
         guarded({"Iに10000000000000000000から1まで繰り返す", "　一回", "繰り返し終わり", "Pを表示"}),
         {"1"},
         {"3:90"}},
    });
}

TEST(Loops, ACountOrBoundBeyondThirtyTwoBitsIsReportedAndRunsNoPass)
{
    runCases({
        {"bound, block body",
         guarded({"Iに1から10000000000まで繰り返す", "　一回", "　「中」を表示", "繰り返し終わり", "「後」を表示"}),
         {"後"},
         {"1:90"}},
        {"negative bound",
         guarded({"Iに1から－10000000000まで繰り返す", "　一回", "　「中」を表示", "繰り返し終わり", "「後」を表示"}),
         {"後"},
         {"1:90"}},
        {"count, block body with a nested loop",
         guarded({"10000000000回繰り返す",
                  "　2回繰り返す",
                  "　　「中」を表示",
                  "　繰り返し終わり",
                  "繰り返し終わり",
                  "「後」を表示"}),
         {"後"},
         {"1:90"}},
        {"inline body", guarded({"「「中」を表示」を10000000000回繰り返す", "「後」を表示"}), {"後"}, {"1:90"}},
        {"bound from an index that overflows",
         guarded({"A＝1",
                  "Iに1からA（1,40000）まで繰り返す",
                  "　一回",
                  "　「中」を表示",
                  "繰り返し終わり",
                  "「後」を表示"}),
         {"後"},
         {"2:90"}},
    });
}

TEST(IndexOverflow, TheStatementFailsWithItsMessageAndBlocksStayWhole)
{
    // An index that overflows fails its own statement with error 90. The block it heads is still
    // matched with its end, so no branch runs and the run resumes after the block. Inside the
    // two-pass loop the message comes once per pass, and the failed assignment leaves Y at a.
    runCases({
        {"block condition",
         {"A＝1", "もし　A（1,40000）＝「x」　なら", "　「中」を表示", "もし終わり", "「後」を表示"},
         {"後"},
         {"2:90"}},
        {"neither branch runs",
         {"A＝1",
          "もし　A（1,40000）＝「x」　なら",
          "　「一」を表示",
          "他なら",
          "　「二」を表示",
          "もし終わり",
          "「後」を表示"},
         {"後"},
         {"2:90"}},
        {"inverted block",
         {"A＝1", "もし　A（1,40000）＝「x」　でないなら", "　「中」を表示", "もし終わり", "「後」を表示"},
         {"後"},
         {"2:90"}},
        {"an else-if branch",
         {"A＝1",
          "もし　A＝2　なら",
          "　「一」を表示",
          "他でもし　A（1,40000）＝1　なら",
          "　「二」を表示",
          "他なら",
          "　「三」を表示",
          "もし終わり",
          "「後」を表示"},
         {"後"},
         {"4:90"}},
        {"nested block: the outer one goes on",
         {"A＝1",
          "もし　A＝1　なら",
          "　もし　A（1,40000）＝1　なら",
          "　　「中」を表示",
          "　もし終わり",
          "　「外」を表示",
          "もし終わり",
          "「後」を表示"},
         {"外", "後"},
         {"3:90"}},
        {"single-line condition",
         {"A＝1", "もし　A（1,40000）＝1　なら　「一」を表示　でないなら　「二」を表示", "「後」を表示"},
         {"後"},
         {"2:90"}},
        {"inside a loop",
         {"A＝1",
          "2回繰り返す",
          "　もし　A（1,40000）＝1　なら",
          "　　「中」を表示",
          "　もし終わり",
          "　「周」を表示",
          "繰り返し終わり",
          "「後」を表示"},
         {"周", "周", "後"},
         {"3:90", "3:90"}},
        {"switch value",
         {"A＝1",
          "A（1,40000）について分岐",
          "1の場合",
          "　「一」を表示",
          "他の場合",
          "　「他」を表示",
          "分岐終わり",
          "「後」を表示"},
         {"後"},
         {"2:90"}},
        {"switch case",
         {"A＝1",
          "1について分岐",
          "A（1,40000）の場合",
          "　「一」を表示",
          "他の場合",
          "　「他」を表示",
          "分岐終わり",
          "「後」を表示"},
         {"後"},
         {"2:90"}},
        {"assignment and display",
         {"Y＝「a」", "Y（1,40000）＝1", "Y（1,40000）を表示", "Yを表示"},
         {"a"},
         {"2:90", "3:90"}},
    });
}

}  // namespace
}  // namespace qoz::testing
