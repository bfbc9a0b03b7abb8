#include "engine/qoz.h"
#include "interpreter/call_frames.h"
#include "interpreter/debugging.h"
#include "interpreter/engine.h"
#include "interpreter/value_resolver.h"
#include "test_platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <thread>

namespace qoz::testing {
namespace {

using interpreter::Resumption;
using interpreter::StopReason;

// A debugger that notes every stop (its reason, the frames as
// "procedure@line" from the innermost out, and values asked for) and goes on
// as its script says, continuing when the script has run out.
class ScriptedDebugger : public interpreter::DebugListener {
public:
    explicit ScriptedDebugger(interpreter::Engine& engine) : engine_(engine) { engine.debugging.attach(this); }
    ~ScriptedDebugger() override { engine_.debugging.attach(nullptr); }

    void stopped(StopReason reason, const QString& text) override
    {
        QStringList frames;
        for (const interpreter::CallFrame& frame : interpreter::CallFrames(engine_))
            frames.append(frame.procedure + u'@' + QString::number(frame.line));
        QString stop = reasonName(reason) + u' ' + frames.join(u' ');
        for (const QString& name : watch)
            stop += u' ' + name + u'=' + interpreter::ResolveValue(engine_.context(), name);
        if (!text.isEmpty() && reason == StopReason::Exception) stop += QStringLiteral(" |") + text;
        stops.append(stop);
        files.append(interpreter::CallFrames(engine_).front().file);
        if (stopNow) {
            engine_.DoStop();
            return;
        }
        const Resumption how = script.empty() ? Resumption::Continue : script.front();
        if (!script.empty()) script.pop_front();
        engine_.debugging.resume(how);
    }

    void conditionFailed(const QString& condition, const QString& message) override
    {
        failures.append(condition + u'|' + message.section(QStringLiteral("\r\n"), 0, 0));
    }

    static QString reasonName(StopReason reason)
    {
        switch (reason) {
        case StopReason::Entry:
            return QStringLiteral("entry");
        case StopReason::Breakpoint:
            return QStringLiteral("breakpoint");
        case StopReason::Pause:
            return QStringLiteral("pause");
        case StopReason::Step:
            return QStringLiteral("step");
        case StopReason::Exception:
            return QStringLiteral("exception");
        }
        return QString();
    }

    std::deque<Resumption> script;
    QStringList watch;
    QStringList stops;
    QStringList files;
    QStringList failures;  // "condition|first line of its message"
    bool stopNow = false;

private:
    interpreter::Engine& engine_;
};

// Line numbers from 1: a top level calling 外, which calls 内.
const QString Nested = QStringLiteral("A＝1\r\n"             // 1
                                      "外　5\r\n"            // 2
                                      "「done」を表示\r\n"   // 3
                                      "手順は　外（N）\r\n"  // 4
                                      "　B＝N×2\r\n"         // 5
                                      "　内\r\n"             // 6
                                      "　C＝B＋1\r\n"        // 7
                                      "終わり\r\n"           // 8
                                      "手順は　内\r\n"       // 9
                                      "　D＝3\r\n"           // 10
                                      "終わり");             // 11

TEST(Debugging, StepsIntoOverAndOutOfProcedures)
{
    struct Case {
        const char* name;
        QList<int> breakpoints;
        bool onEntry;
        std::deque<Resumption> script;
        QStringList stops;
    };
    const QList<Case> cases{
        {"break inside a procedure, then in, out and over",
         {6},
         false,
         {Resumption::StepIn, Resumption::StepOut, Resumption::StepOver},
         {QStringLiteral("breakpoint 外@6 @2 N=5"),
          QStringLiteral("step 内@10 外@6 @2 N=N"),
          QStringLiteral("step 外@7 @2 N=5"),
          QStringLiteral("step @3 N=N")}},
        {"over a call from the top level does not stop inside it",
         {},
         true,
         {Resumption::StepOver, Resumption::StepOver},
         {QStringLiteral("entry @1 N=N"), QStringLiteral("step @2 N=N"), QStringLiteral("step @3 N=N")}},
        {"a breakpoint inside a call stepped over still stops",
         {10},
         true,
         {Resumption::StepOver, Resumption::StepOver, Resumption::StepOver, Resumption::StepOver},
         {QStringLiteral("entry @1 N=N"),
          QStringLiteral("step @2 N=N"),
          QStringLiteral("breakpoint 内@10 外@6 @2 N=N"),
          QStringLiteral("step 外@7 @2 N=5"),
          QStringLiteral("step @3 N=N")}},
        {"out of the top level runs to the end", {}, true, {Resumption::StepOut}, {QStringLiteral("entry @1 N=N")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine t;
        ScriptedDebugger debugger(*t.engine);
        debugger.watch = {QStringLiteral("N")};
        debugger.script = c.script;
        t.engine->debugging.setBreakpoints(QStringLiteral("/somewhere/prog.qoz"), c.breakpoints);
        if (c.onEntry) t.engine->debugging.stopOnEntry();
        t.run(Nested, QStringLiteral("prog.qoz"));
        EXPECT_EQ(debugger.stops, c.stops);
        // The run went on to its end each time.
        EXPECT_EQ(t.platform.shown(), QStringList{QStringLiteral("done")});
        EXPECT_EQ(t.engine->GetStatus(), interpreter::EngineStates::Idle);
        for (const QString& file : debugger.files) EXPECT_EQ(file, QStringLiteral("prog.qoz"));
    }
}

TEST(Debugging, ABreakpointInALoopStopsAtEveryPassAndNotElsewhere)
{
    TestEngine t;
    ScriptedDebugger debugger(*t.engine);
    debugger.watch = {QStringLiteral("I")};
    t.engine->debugging.setBreakpoints(QStringLiteral("loop.qoz"), {3});
    t.run(QStringLiteral("A＝0\r\nIに1から3まで繰り返す\r\n　もし　I＞0　なら\r\n　　A＝A＋I\r\n　もし終わり\r\n"
                         "繰り返し終わり\r\nAを表示"),
          QStringLiteral("loop.qoz"));
    EXPECT_EQ(debugger.stops,
              (QStringList{QStringLiteral("breakpoint @3 I=1"),
                           QStringLiteral("breakpoint @3 I=2"),
                           QStringLiteral("breakpoint @3 I=3")}));
    EXPECT_EQ(t.platform.shown(), QStringList{QStringLiteral("6")});

    // Breakpoints of another file, or taken away again, stop nothing.
    t.engine->debugging.setBreakpoints(QStringLiteral("loop.qoz"), {});
    t.engine->debugging.setBreakpoints(QStringLiteral("other.qoz"), {3});
    debugger.stops.clear();
    t.run(QStringLiteral("Iに1から3まで繰り返す\r\n　A＝I\r\n　A＝I\r\n繰り返し終わり"), QStringLiteral("loop.qoz"));
    EXPECT_TRUE(debugger.stops.isEmpty());
}

// A breakpoint's condition is read as もし reads one, at every pass: it
// stops only where the condition holds. Working it out runs no breakpoint of
// the lines it calls and leaves それ, the messages and the output as they
// were; one that cannot be worked out stops every time, the debugger hearing
// why, and shows no message.
TEST(Debugging, AConditionalBreakpointStopsWhereItsConditionHolds)
{
    const QString program = QStringLiteral("Iに1から4まで繰り返す\r\n"  // 1
                                           "　A＝I\r\n"                 // 2
                                           "　I×10を計算\r\n"           // 3
                                           "　B＝それ\r\n"              // 4
                                           "繰り返し終わり\r\n"         // 5
                                           "Aを表示\r\n"                // 6
                                           "Bを表示\r\n"                // 7
                                           "手順は　二倍（X）\r\n"      // 8
                                           "　（X×2）で抜ける\r\n"      // 9
                                           "終わり");                   // 10
    struct Case {
        const char16_t* condition;
        QStringList stops;
        qsizetype failures;
    };
    const Case cases[] = {
        {u"二倍（I）＝6", {QStringLiteral("breakpoint @4 I=3 それ=30")}, 0},
        {u"I＝2", {QStringLiteral("breakpoint @4 I=2 それ=20")}, 0},
        {u"I＞9", {}, 0},
        {u"二倍（I）＞100", {}, 0},
        // No comparison in it: not a condition.
        {u"I",
         {QStringLiteral("breakpoint @4 I=1 それ=10"),
          QStringLiteral("breakpoint @4 I=2 それ=20"),
          QStringLiteral("breakpoint @4 I=3 それ=30"),
          QStringLiteral("breakpoint @4 I=4 それ=40")},
         4},
    };
    for (const Case& c : cases) {
        const QString condition = QString::fromUtf16(c.condition);
        SCOPED_TRACE(condition.toStdString());
        TestEngine t;
        ScriptedDebugger debugger(*t.engine);
        debugger.watch = {QStringLiteral("I"), QStringLiteral("それ")};
        t.engine->debugging.setConditionalBreakpoints(QStringLiteral("cond.qoz"),
                                                      QList<interpreter::Breakpoint>{{4, condition, {}, {}}, {9, {}, {}, {}}});
        t.run(program, QStringLiteral("cond.qoz"));
        EXPECT_EQ(debugger.stops, c.stops);
        EXPECT_EQ(debugger.failures.size(), c.failures) << debugger.failures.join(u',').toStdString();
        for (const QString& failure : debugger.failures) {
            EXPECT_TRUE(failure.startsWith(condition + u'|')) << failure.toStdString();
            EXPECT_GT(failure.size(), condition.size() + 1) << "the message it met is told";
        }
        EXPECT_EQ(t.platform.shown(), (QStringList{QStringLiteral("4"), QStringLiteral("40")}));
        EXPECT_TRUE(t.platform.errors().isEmpty()) << t.platform.errors().join(u',').toStdString();
        EXPECT_EQ(t.engine->reports.reportedMessageCount, 0);
        EXPECT_EQ(t.engine->reports.errorState.number, 0);
    }
}

TEST(Debugging, APauseFromAnotherThreadStopsATightLoop)
{
    // A block loop's pass ends on its end line, where a pause may stop too.
    const QList<std::pair<QString, QStringList>> cases{
        {QStringLiteral("A＝0\r\n永遠に繰り返す\r\n　A＝A＋1\r\n繰り返し終わり\r\n「after」を表示"),
         {QStringLiteral("pause @3"), QStringLiteral("pause @4")}},
        {QStringLiteral("A＝0\r\n「A＝A＋1」を永遠に繰り返す\r\n「after」を表示"), {QStringLiteral("pause @2")}},
    };
    for (const auto& [program, stops] : cases) {
        SCOPED_TRACE(program.toStdString());
        TestEngine t;
        ScriptedDebugger debugger(*t.engine);
        debugger.stopNow = true;  // the debugger ends the run where it paused
        std::thread pauser([&t] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            t.engine->debugging.requestPause();
        });
        t.run(program);
        pauser.join();
        ASSERT_EQ(debugger.stops.size(), 1);
        EXPECT_TRUE(stops.contains(debugger.stops.front())) << debugger.stops.front().toStdString();
        // The loop ran before it was paused, and nothing ran after the stop.
        EXPECT_GT(interpreter::ResolveValue(t.engine->context(), QStringLiteral("A")).toInt(), 0);
        EXPECT_TRUE(t.platform.shown().isEmpty());
    }
}

// A program file in `folder`; its path, or empty when it cannot be written.
QString writeProgram(const QTemporaryDir& folder, const QString& name, const QString& text)
{
    const QString path = QDir(folder.path()).filePath(name);
    QFile file(path);
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly)) return QString();
    file.write(text.toUtf8());
    return path;
}

// Breakpoints belong to the file whose lines they mark: a referenced
// program's lines are its own file's, and a text run as a program has none.
TEST(Debugging, BreakpointsAndFramesFollowTheFileOfTheLines)
{
    QTemporaryDir folder;
    const QString library = writeProgram(
        folder, QStringLiteral("lib.qoz"), QStringLiteral("手順は　挨拶\r\n　A＝1\r\n　B＝2\r\n終わり\r\n"));
    ASSERT_FALSE(library.isEmpty());

    TestEngine t;
    ScriptedDebugger debugger(*t.engine);
    t.engine->debugging.setBreakpoints(QStringLiteral("main.qoz"), {1, 2});
    t.engine->debugging.setBreakpoints(library, {3});
    t.run(QStringLiteral("「") + library + QStringLiteral("」を参照\r\n「C＝1」を日本語処理\r\n挨拶"),
          QStringLiteral("main.qoz"));
    EXPECT_EQ(debugger.stops,
              (QStringList{QStringLiteral("breakpoint @1"),
                           QStringLiteral("breakpoint @2"),
                           QStringLiteral("breakpoint 挨拶@3 @3")}));
    EXPECT_EQ(debugger.files, (QStringList{QStringLiteral("main.qoz"), QStringLiteral("main.qoz"), library}));
}

// A host without a debugger: stop lines tell it "中断" with the line, and
// the run waits until the host calls DoPause (go on) or DoStop (end).
class StoppedHost : public interpreter::HostInterface {
public:
    explicit StoppedHost(engine::Qoz& listenedTo) : qoz(&listenedTo) { qoz->setHostListener(this); }
    ~StoppedHost() override { qoz->setHostListener(nullptr); }

    QString HostQuery(const QString&) override { return {}; }
    bool HostSet(const QString&, const QString&, double, const QString&) override { return false; }
    bool HostNotify(const QString& item, const QString& text) override
    {
        heard.append(item + u'|' + text + u'|' + QString::number(qoz->GetStatus()) + u'|'
                     + qoz->GetFunc(QStringLiteral("A")));
        if (item == u"中断") {
            if (stopAt == heard.size())
                qoz->DoStop();
            else
                qoz->DoPause();
        }
        return false;
    }

    engine::Qoz* qoz = nullptr;
    QStringList heard;
    qsizetype stopAt = -1;
};

TEST(Debugging, TheHostsStopLinesStopUntilItGoesOnOrStops)
{
    const QString program = QStringLiteral("A＝1\r\nA＝2\r\nA＝3\r\nAを表示");
    TestEngine t;
    engine::Qoz qoz(*t.engine);
    StoppedHost host(qoz);
    qoz.SetStopLine({false, true, true});
    ASSERT_TRUE(qoz.Run(program, 0, QString(), false));
    EXPECT_EQ(host.heard, (QStringList{QStringLiteral("中断|2|2|1"), QStringLiteral("中断|3|2|2")}));
    EXPECT_EQ(t.platform.shown(), QStringList{QStringLiteral("3")});
    EXPECT_EQ(qoz.GetStatus(), interpreter::EngineStates::Idle);

    // DoStop while stopped ends the run there.
    host.heard.clear();
    host.stopAt = 1;
    ASSERT_TRUE(qoz.Run(program, 0, QString(), false));
    EXPECT_EQ(host.heard, QStringList{QStringLiteral("中断|2|2|1")});
    EXPECT_EQ(t.platform.shown(), QStringList{QStringLiteral("3")});  // nothing new shown
    EXPECT_EQ(qoz.GetStatus(), interpreter::EngineStates::Idle);

    // Without stop lines the run does not stop.
    host.heard.clear();
    qoz.SetStopLine({});
    ASSERT_TRUE(qoz.Run(program, 0, QString(), false));
    EXPECT_TRUE(host.heard.isEmpty());
    EXPECT_FALSE(t.engine->flow.hooked);
}

// The host's stop lines index its main program's lines: a file 実行 runs in
// the main program's place has lines of the same numbers that must not stop,
// and the main program's stop lines hold again once it is back. A debugger's
// breakpoints name their file, so they stop in either.
TEST(Debugging, StopLinesKeepToTheMainProgramWhileAFileRunsInItsPlace)
{
    QTemporaryDir folder;
    const QString nested = writeProgram(
        folder, QStringLiteral("nested.qoz"), QStringLiteral("A＝1\r\nA＝2\r\nA＝3\r\n"));
    ASSERT_FALSE(nested.isEmpty());
    const QString program = QStringLiteral("「") + nested + QStringLiteral("」を実行\r\nA＝A＋10\r\nAを表示");

    TestEngine t;
    {
        engine::Qoz qoz(*t.engine);
        StoppedHost host(qoz);
        qoz.SetStopLine({false, true, true});
        ASSERT_TRUE(qoz.Run(program, 0, QStringLiteral("main.qoz"), false));
        // Stopped at the main program's lines 2 and 3 only, after the file ran (A is 3).
        EXPECT_EQ(host.heard, (QStringList{QStringLiteral("中断|2|2|3"), QStringLiteral("中断|3|2|13")}));
        EXPECT_EQ(t.platform.shown(), QStringList{QStringLiteral("13")});
        qoz.SetStopLine({});
    }

    ScriptedDebugger debugger(*t.engine);
    t.engine->debugging.setBreakpoints(QStringLiteral("main.qoz"), {2});
    t.engine->debugging.setBreakpoints(nested, {2});
    debugger.watch = {QStringLiteral("A")};
    t.run(program, QStringLiteral("main.qoz"));
    EXPECT_EQ(debugger.stops, (QStringList{QStringLiteral("breakpoint @2 A=1"), QStringLiteral("breakpoint @2 A=3")}));
    ASSERT_EQ(debugger.files.size(), 2);
    EXPECT_EQ(QFileInfo(debugger.files[0]).fileName(), QStringLiteral("nested.qoz"));
    EXPECT_EQ(QFileInfo(debugger.files[1]).fileName(), QStringLiteral("main.qoz"));
}

TEST(Debugging, DoPauseFromAnEventStopsTheRunBeforeItsNextLine)
{
    TestEngine t;
    engine::Qoz qoz(*t.engine);
    // 報告 reaches the host, which pauses; the stop before line 3 is quiet
    // (the host was told by DoPause) and waits for the host's next DoPause.
    int pausedAt = -1;
    struct Pauser : interpreter::HostInterface {
        engine::Qoz* qoz;
        interpreter::Engine* engine;
        int* pausedAt;
        QString HostQuery(const QString&) override { return {}; }
        bool HostSet(const QString&, const QString&, double, const QString&) override { return false; }
        bool HostNotify(const QString& item, const QString&) override
        {
            if (item == u"報告") qoz->DoPause();
            return false;
        }
    } pauser;
    pauser.qoz = &qoz;
    pauser.engine = t.engine;
    pauser.pausedAt = &pausedAt;
    qoz.setHostListener(&pauser);
    qoz.SetDebugObj(&pauser);
    // No event of the program can resume it: this debugger does, from its stop.
    struct Resumer : interpreter::DebugListener {
        engine::Qoz* qoz;
        interpreter::Engine* engine;
        int* pausedAt;
        void stopped(StopReason reason, const QString&) override
        {
            EXPECT_EQ(reason, StopReason::Pause);
            EXPECT_EQ(qoz->GetStatus(), interpreter::EngineStates::Paused);
            *pausedAt = engine->flow.CurrentLine + 1;
            qoz->DoPause();
        }
    } resumer;
    resumer.qoz = &qoz;
    resumer.engine = t.engine;
    resumer.pausedAt = &pausedAt;
    t.engine->debugging.attach(&resumer);
    ASSERT_TRUE(qoz.Run(QStringLiteral("A＝1\r\n「x」を報告\r\nA＝2\r\nAを表示"), 0, QString(), false));
    t.engine->debugging.attach(nullptr);
    EXPECT_EQ(pausedAt, 3);
    EXPECT_EQ(t.platform.shown(), QStringList{QStringLiteral("2")});
    EXPECT_EQ(qoz.GetStatus(), interpreter::EngineStates::Idle);
}

// While stopped the run waits in an event loop of its own: the debugger's
// requests come as events there, and an event of the program is deferred
// until the run goes on, then delivered where the program lets events run.
TEST(Debugging, WhileStoppedTheProgramsEventsWait)
{
    int argc = 1;
    char name[] = "qoz_unit_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    TestEngine t;
    QStringList happened;
    struct Waiting : interpreter::DebugListener {
        interpreter::Engine* engine;
        QStringList* happened;
        void stopped(StopReason, const QString&) override
        {
            // A click arrives while stopped, then the debugger's continue.
            QTimer::singleShot(0, [this] {
                const auto click = [this] { happened->append(QStringLiteral("click")); };
                if (engine->debugging.eventsDeferred())
                    engine->debugging.deferEvent(click);
                else
                    click();
            });
            QTimer::singleShot(0, [this] {
                happened->append(QStringLiteral("continue"));
                engine->debugging.resume(Resumption::Continue);
            });
        }
    } waiting;
    waiting.engine = t.engine;
    waiting.happened = &happened;
    t.engine->debugging.attach(&waiting);
    t.engine->debugging.stopOnEntry();
    t.run(QStringLiteral("「ran」を表示"));
    happened.append(QStringLiteral("end of run"));
    QCoreApplication::processEvents();
    t.engine->debugging.attach(nullptr);
    EXPECT_EQ(happened,
              (QStringList{QStringLiteral("continue"), QStringLiteral("end of run"), QStringLiteral("click")}));
    EXPECT_EQ(t.platform.shown(), QStringList{QStringLiteral("ran")});
}

}  // namespace
}  // namespace qoz::testing
