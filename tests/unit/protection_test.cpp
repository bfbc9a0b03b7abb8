/*
 * Checks how protection flags are stored as a string of digits and read back, and how the engine's
 * protection gate then lets a guarded command run, refuses it with error 99, or asks the user
 * first. GuardedEngine builds a run time over a RecordingPlatform. Its side adds one command, 保存,
 * whose handler counts in the global passedGate how often ProtectionGate lets it through. Each
 * test loads flags with ApplyProtectionText before running a program, then inspects the boxes,
 * shown texts, files and settings that the run left behind. RecordingSession takes the place of
 * the session control so session-ending commands can be observed without ending anything.
 */
#include "test_platform.h"

#include "engine/run_time.h"
#include "interpreter/protection.h"
#include "platform/app_settings.h"
#include "platform/message_box_style.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qoz::testing {
namespace {

using interpreter::ProtectionFlagSet;

// Lists the indexes of the set flags in ascending order, so a set built from {3, 1} compares equal
// to the list {1, 3}.
QList<int> setFlags(const ProtectionFlagSet& flags)
{
    QList<int> list;
    for (int i = 0; i < interpreter::ProtectionFlagCount; ++i)
        if (flags[size_t(i)]) list.append(i);
    return list;
}

// In every case here, the first digit is the sum of the digits after it. The flags follow in
// ascending order with duplicates counted once, then a closing 0. So {3, 1} becomes 4, 1, 3, 0
// with 4 = 1+3+0, {0, 1, 2, 3, 3} gives 601230, and an empty list gives an empty string.
TEST(Protection, StoredTextOfFlags)
{
    EXPECT_EQ(interpreter::EncodeProtectionSetting({1}), QStringLiteral("110"));
    EXPECT_EQ(interpreter::EncodeProtectionSetting({3, 1}), QStringLiteral("4130"));
    EXPECT_EQ(interpreter::EncodeProtectionSetting({0, 1, 2, 3, 3}), QStringLiteral("601230"));
    EXPECT_EQ(interpreter::EncodeProtectionSetting({}), QString());
    // Every list reads back as itself.
    for (const QList<int>& flags : QList<QList<int>>{{0}, {2, 9}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}) {
        // Starts clear because reading only adds flags to a set and never removes them, so the
        // result holds just what this text sets.
        ProtectionFlagSet read{};
        // Each list, up to all ten flags 0 to 9, must read back as well formed and with the same
        // flags.
        EXPECT_TRUE(interpreter::ApplyProtectionText(interpreter::EncodeProtectionSetting(flags), read));
        EXPECT_EQ(setFlags(read), flags);
    }
}

TEST(Protection, ReadingStoredTexts)
{
    struct Case {
        QString text;
        bool wellFormed;
        QList<int> flags;
    };
    // A text is well formed when its first digit equals the sum of the rest: 4112 passes with 4 =
    // 1+1+2 and sets flag 1. 510 fails the check and 1x10 holds a non-digit, yet both still set
    // flag 1. So flags are applied even from a text reported as broken.
    const QList<Case> cases = {
        {QString(), true, {}},
        {QStringLiteral("110"), true, {1}},
        {QStringLiteral("4130"), true, {1, 3}},
        {QStringLiteral("0"), true, {}},
        // The last digit only takes part in the check.
        {QStringLiteral("22"), true, {}},
        {QStringLiteral("4112"), true, {1}},
        {QStringLiteral("510"), false, {1}},
        {QStringLiteral("5"), false, {}},
        {QStringLiteral("1x10"), false, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.text));
        ProtectionFlagSet flags{};
        EXPECT_EQ(interpreter::ApplyProtectionText(c.text, flags), c.wellFormed);
        EXPECT_EQ(setFlags(flags), c.flags);
    }
}

TEST(Protection, FlagsAreNeverCleared)
{
    // Each text only adds: after 220 and then 110 both flags 1 and 2 are set, and an empty text
    // clears neither.
    ProtectionFlagSet flags{};
    interpreter::ApplyProtectionText(QStringLiteral("220"), flags);
    interpreter::ApplyProtectionText(QStringLiteral("110"), flags);
    interpreter::ApplyProtectionText(QString(), flags);
    EXPECT_EQ(setFlags(flags), (QList<int>{1, 2}));
}

TEST(Protection, BrokenSettingIsReportedAndItsFlagsHold)
{
    TestEngine t;
    // 710 fails the check, so one information box with the broken-setting message is shown, yet
    // its flag 1 still reaches the launch flags. An empty setting raises no box at all.
    interpreter::ApplyProtectionSetting(*t.engine, QStringLiteral("710"));
    ASSERT_EQ(t.platform.boxes.size(), 1);
    EXPECT_TRUE(t.platform.boxes[0].text.startsWith(QStringLiteral("保護機能の設定が壊れています。")));
    EXPECT_EQ(platform::iconOfStyle(t.platform.boxes[0].style), platform::IconInformation);
    EXPECT_TRUE(t.engine->launch.ProtectionFlags[1]);

    TestEngine quiet;
    interpreter::ApplyProtectionSetting(*quiet.engine, QString());
    EXPECT_TRUE(quiet.platform.boxes.isEmpty());
}

// A protected command of the test: records whether the gate let it through.
int passedGate = 0;
// Handler of the test's 保存 command: it counts a pass only when ProtectionGate, asked about the
// Files category, returns true, so a refused or declined statement leaves passedGate unchanged.
void guarded(language::StatementRecord& record, interpreter::HandlerContext& context)
{
    if (interpreter::ProtectionGate(context, interpreter::ProtectionCategories::Files, record)) ++passedGate;
}

// Members are built in declaration order, platform and rows before runTime, and destroyed in
// reverse. So the RunTime made in the constructor body goes away before the platform and rows
// passed to it.
struct GuardedEngine {
    GuardedEngine(const QString& setting)
    {
        runTime = std::make_unique<qoz::engine::RunTime>(platform, &rows);
        engine = &runTime->engine();
        engine->launch.LaunchMode = interpreter::LaunchModes::File;
        interpreter::ApplyProtectionText(setting, engine->launch.ProtectionFlags);
        // The counter is global and shared by every GuardedEngine, so it is reset here so that a
        // case never sees the passes of an earlier one.
        passedGate = 0;
    }
    void run(const QString& program)
    {
        // This name is the place the error 99 text reports, as in ［test.qoz 1行目 エラー番号99］.
        engine->launch.MainFileName = QStringLiteral("test.qoz");
        engine->Run(program, 0, QString(), false);
    }
    RecordingPlatform platform;
    TestSide rows{[](interpreter::HandlerBindings& bindings) {
        static constexpr interpreter::CommandRow Save[] = {{u"保存", &guarded}};
        bindings.add(Save);
    }};
    std::unique_ptr<qoz::engine::RunTime> runTime;
    interpreter::Engine* engine = nullptr;
};

// The guarded save, then a display of 後 that shows whether the program went on after the gate
// decided.
const QString saving = QStringLiteral("「a」を「b.txt」へ保存\r\n「後」を表示");

TEST(ProtectionGate, WithoutTheFlagEverythingIsAllowed)
{
    // The save passes with no error box because flag 0 concerns the registry only.
    GuardedEngine t(QStringLiteral("000"));  // flag 0 only: the registry
    t.run(saving);
    EXPECT_EQ(passedGate, 1);
    EXPECT_TRUE(t.platform.errors().isEmpty());
}

TEST(ProtectionGate, RefusedWithErrorNinetyNineNamingTheStatement)
{
    // Flag 1 refuses file commands outright: the handler is not counted, one error box names the
    // statement and its line with error 99, and the program still goes on to show 後.
    GuardedEngine t(QStringLiteral("110"));
    t.run(saving);
    EXPECT_EQ(passedGate, 0);
    ASSERT_EQ(t.platform.errors().size(), 1);
    EXPECT_EQ(t.platform.errors().first(),
              QStringLiteral("保護機能が有効です。現在の設定では、以下の命令を実行できません。\r\n"
                             "「a」を「b.txt」へ保存\r\n［test.qoz 1行目 エラー番号99］"));
    EXPECT_EQ(platform::iconOfStyle(t.platform.boxes[0].style), platform::IconError);
    EXPECT_EQ(t.platform.shown(), QStringList{QStringLiteral("後")});
}

TEST(ProtectionGate, ConfirmedByTheUser)
{
    for (const int answer : {int(platform::Yes), int(platform::No)}) {
        // Flags 1 and 3: with flag 3 the file command is put to the user instead of refused, and
        // the answer alone decides whether the handler passes.
        GuardedEngine t(QStringLiteral("4130"));
        t.platform.answers = {answer};
        t.run(saving);
        EXPECT_EQ(passedGate, answer == platform::Yes ? 1 : 0);
        ASSERT_EQ(t.platform.boxes.size(), 2);
        EXPECT_EQ(t.platform.boxes[0].text,
                  QStringLiteral("次の命令を実行しますか？\r\nこの命令を実行しますか？\r\n"
                                 "「a」を「b.txt」へ保存"));
        // The style is compared whole; defaultButtonOfStyle below confirms that No is its default
        // button.
        EXPECT_EQ(t.platform.boxes[0].style, platform::IconWarning | 4 | 256);  // いいえ is the default
        EXPECT_EQ(platform::defaultButtonOfStyle(t.platform.boxes[0].style), int(platform::No));
        // The question is not counted among the engine's reported messages.
        EXPECT_EQ(t.engine->reports.reportedMessageCount, 0);
    }
}

TEST(ProtectionGate, WritingASettingFileIsAFileCommand)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("s.ini"));
    // The statement is the program's second line, after the line that chooses the settings file,
    // so error 99 names 2行目.
    const QString statement = QStringLiteral("「値」を設定ファイルの節の鍵に設定");
    const QString program = QStringLiteral("設定ファイル＝「") + path + QStringLiteral("」\r\n") + statement
                            + QStringLiteral("\r\n「後」を表示");
    struct Case {
        const char* setting;
        QList<int> answers;
        bool written;
    };
    const Case cases[] = {
        {"000", {}, true},                // the registry only
        {"110", {}, false},               // refused with error 99
        {"4130", {platform::Yes}, true},  // asked, and allowed
        {"4130", {platform::No}, false},  // asked, and refused
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        // Removed before each case so that the file's existence afterwards shows only whether this
        // case wrote it.
        QFile::remove(path);
        GuardedEngine t(QString::fromLatin1(c.setting));
        t.platform.answers = c.answers;
        t.run(program);
        EXPECT_EQ(QFile::exists(path), c.written);
        EXPECT_EQ(t.platform.shown(), QStringList{QStringLiteral("後")});
        // The question, or error 99 naming the statement, or nothing.
        QStringList gate;
        // errors() also holds the question box, so each question is folded into the word question.
        // Any other text is kept whole for the checks below.
        for (const QString& text : t.platform.errors())
            gate.append(text.startsWith(QStringLiteral("次の命令を実行しますか？")) ? QStringLiteral("question")
                                                                                    : text);
        if (QByteArray(c.setting) == "110") {
            ASSERT_EQ(gate.size(), 1);
            EXPECT_TRUE(gate[0].startsWith(QStringLiteral("保護機能が有効です。")));
            EXPECT_TRUE(gate[0].endsWith(u'\n' + statement + QStringLiteral("\r\n［test.qoz 2行目 エラー番号99］")))
                << gate[0].toStdString();
        } else {
            EXPECT_EQ(gate, c.answers.isEmpty() ? QStringList() : QStringList{QStringLiteral("question")});
        }
    }
}

// A native function can do whatever a started program can (libc's system
// runs a shell), so calling one, directly or through a declaration, is a
// system action; the program's own settings are stored where the registry
// would keep them, so writing them is a registry write.
TEST(ProtectionGate, NativeCallsAreSystemActionsAndOwnSettingsRegistryWrites)
{
    // A native call that runs leaves 42 to be shown from X 40 and Y 2. The own-settings cases are
    // instead judged by the stored item 項目.
    const QString library = QStringLiteral(QOZ_TEST_NATIVE_LIBRARY);
    const QString application = QStringLiteral("保護試験");
    const QString call = library + QStringLiteral("のqoz_addで、X,Yを呼び出せ");
    const QString declared = QStringLiteral("足し算　X,Y");
    // The declaration's wrapper passes its parameters on.
    const QString wrapped = library + QStringLiteral("のqoz_addで、A,Bを呼び出せ");
    const QString own = QStringLiteral("「abc」を保護試験の項目に設定");
    struct Case {
        const char* setting;
        QString program;
        QString statement;  // the one the gate names or asks about
        QList<int> answers;
        bool done;
    };
    const QString before = QStringLiteral("X＝40\r\nY＝2\r\n");
    const QString show = QStringLiteral("\r\nそれを表示");
    const QString declaration = library + QStringLiteral("のqoz_addを足し算（A,B）として宣言\r\n");
    // Read against these cases: 220 refuses the native call and 5230 asks about it. 000 refuses a
    // write of the program's own settings and 3030 asks about it, while 110 lets that write
    // through. Through a declaration, the gate names the wrapped call, not the declared statement.
    const Case cases[] = {
        {"000", before + call + show, call, {}, true},  // the registry flag leaves native calls alone
        {"220", before + call + show, call, {}, false},
        {"5230", before + call + show, call, {platform::Yes}, true},
        {"5230", before + call + show, call, {platform::No}, false},
        {"220", declaration + before + declared + show, wrapped, {}, false},
        {"110", own, own, {}, true},  // the files flag leaves them alone
        {"000", own, own, {}, false},
        {"3030", own, own, {platform::No}, false},
        {"3030", own, own, {platform::Yes}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.setting) + " " + c.program.toStdString());
        platform::WriteAppSetting(application, QString(), QString());
        GuardedEngine t(QString::fromLatin1(c.setting));
        t.platform.answers = c.answers;
        t.run(c.program);
        // Own-settings cases are judged by what was stored under 項目, the others by whether 42 was
        // shown.
        if (c.statement == own) {
            EXPECT_EQ(platform::ReadAppSetting(application, QStringLiteral("項目")),
                      c.done ? QStringLiteral("abc") : QString());
        } else {
            EXPECT_EQ(t.platform.shown().contains(QStringLiteral("42")), c.done);
        }
        const QStringList boxes = t.platform.errors();
        // Given answers mean one question box ending with the statement. An action not done
        // without answers means one error 99 box with the statement on its own line before the
        // place. An action done unasked means no box at all.
        if (!c.answers.isEmpty()) {
            ASSERT_EQ(boxes.size(), 1);
            EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("次の命令を実行しますか？")));
            EXPECT_TRUE(boxes[0].endsWith(c.statement)) << boxes[0].toStdString();
        } else if (!c.done) {
            ASSERT_EQ(boxes.size(), 1);
            EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("保護機能が有効です。"))) << boxes[0].toStdString();
            EXPECT_TRUE(boxes[0].contains(u'\n' + c.statement + QStringLiteral("\r\n［"))) << boxes[0].toStdString();
        } else {
            EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'|').toStdString();
        }
    }
    platform::WriteAppSetting(application, QString(), QString());
}

}  // namespace
}  // namespace qoz::testing

namespace qoz::testing {
namespace {

// Takes the place of the system's session control: installed as the engine's extensions, session()
// hands back this object. endSession records each request and answers with allows, which a test
// sets to false to make the request fail.
struct RecordingSession : interpreter::SessionControl, interpreter::Extensions {
    bool endSession(interpreter::SessionEnd kind) override
    {
        ends.append(kind);
        return allows;
    }
    interpreter::SessionControl* session() override { return this; }
    QList<interpreter::SessionEnd> ends;
    bool allows = true;
};

TEST(ProtectionGate, EndingTheSessionIsASystemCommand)
{
    // Under 220 the power-off request is refused with one error and never reaches the session;
    // under 000 it is recorded once. In both cases the program goes on to show 後 and stops at 終了,
    // so 届かない is never shown.
    for (const char* setting : {"220", "000"}) {
        GuardedEngine t(QString::fromLatin1(setting));
        RecordingSession session;
        t.engine->installExtensions(&session);
        t.run(QStringLiteral("ウィンドウズを終了\r\n「後」を表示\r\n終了\r\n「届かない」を表示"));
        const bool refused = QString::fromLatin1(setting) == u"220";
        EXPECT_EQ(session.ends.size(), refused ? 0 : 1) << setting;
        EXPECT_EQ(t.platform.shown(), QStringList{QStringLiteral("後")}) << setting;
        EXPECT_EQ(t.platform.errors().size(), refused ? 1 : 0) << setting;
    }
}

TEST(SessionCommands, EachAsksForItsEndOnlyWithTheWordWindows)
{
    using interpreter::SessionEnd;
    // Each of the five ウィンドウズを commands asks for its own SessionEnd. The same verbs without that
    // word ask for nothing and raise no error.
    const struct {
        const char16_t* statement;
        QList<SessionEnd> ends;
    } cases[] = {
        {u"ウィンドウズを終了", {SessionEnd::PowerOff}},
        {u"ウィンドウズを再起動", {SessionEnd::Restart}},
        {u"ウィンドウズをログオフ", {SessionEnd::LogOff}},
        {u"ウィンドウズを強制終了", {SessionEnd::ForcedLogOff}},
        {u"ウィンドウズをスタンバイ", {SessionEnd::Standby}},
        {u"「パソコン」をログオフ", {}},
        {u"再起動", {}},
    };
    for (const auto& c : cases) {
        GuardedEngine t(QStringLiteral("000"));
        RecordingSession session;
        t.engine->installExtensions(&session);
        t.run(QString::fromUtf16(c.statement));
        EXPECT_EQ(session.ends, c.ends) << QString::fromUtf16(c.statement).toStdString();
        EXPECT_TRUE(t.platform.errors().isEmpty()) << QString::fromUtf16(c.statement).toStdString();
    }
}

TEST(SessionCommands, ARunThatMayNotEndTheSessionSaysSo)
{
    GuardedEngine t(QStringLiteral("000"));
    RecordingSession session;
    // The session refuses, so the run reports an error beginning 再起動はできません。 and then goes on with
    // the next line.
    session.allows = false;
    t.engine->installExtensions(&session);
    t.run(QStringLiteral("ウィンドウズを再起動\r\n「後」を表示"));
    ASSERT_EQ(t.platform.errors().size(), 1);
    EXPECT_TRUE(t.platform.errors().first().startsWith(QStringLiteral("再起動はできません。")));
    EXPECT_EQ(t.platform.shown(), QStringList{QStringLiteral("後")});

    // Refused by the protection, the system is never asked.
    GuardedEngine guarded(QStringLiteral("220"));
    RecordingSession asked;
    guarded.engine->installExtensions(&asked);
    // Flag 2 refuses standby before the session is reached: no request is recorded, and the
    // engine's error state holds 99.
    guarded.run(QStringLiteral("ウィンドウズをスタンバイ"));
    EXPECT_TRUE(asked.ends.isEmpty());
    EXPECT_EQ(guarded.engine->reports.errorState.number, 99);
}

}  // namespace
}  // namespace qoz::testing
