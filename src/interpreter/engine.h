#pragma once

// The run state is the interpreter's own. The libraries of handlers and the
// window side work through HandlerContext; only the interpreter, the
// engine's facade, the executable and the tests build with this header.
#ifndef QOZ_RUN_STATE_ACCESS
#error "interpreter/engine.h is the interpreter's own: handlers work through HandlerContext (handler_context.h)"
#endif

#include "interpreter/communication.h"
#include "interpreter/debugging.h"
#include "interpreter/engine_settings.h"
#include "interpreter/extensions.h"
#include "interpreter/handler_context.h"
#include "interpreter/run_state.h"
#include "interpreter/vocabulary.h"
#include "language/memo.h"
#include "language/source_preparation.h"
#include "language/value_parser.h"
#include "runtime/messages.h"

#include <QElapsedTimer>
#include <QString>

#include <memory>

namespace qoz::platform {
class Platform;
}

namespace qoz::interpreter {

// The one object that owns a run: its state, its programs and procedures,
// the vocabulary and the way to the user. Handlers reach what they may of it
// through their HandlerContext; nothing of a run lives in globals.
class Engine {
public:
    Engine(platform::Platform& platform, const HandlerBindings& bindings);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Runs a program text: prepares it, runs its top-level statements and
    // ends the run. With `preserve`, the run is nested inside the current one.
    void Run(const QString& program, qint32 flag, const QString& fileName, bool preserve);
    // Runs one statement text, classified afresh (a host's statement: it
    // enters the interpreter like a run).
    void RunComnd(const QString& statement);
    void DoStop();
    void DoPause();
    qint16 GetStatus() const { return flow.EngineState; }

    void RunStatements(const std::shared_ptr<language::StatementList>& statements);
    // Called by every line runner before it runs the line at CurrentLine:
    // the debugger may stop there. False when the run has been told to stop
    // meanwhile, and the line must not run.
    bool beforeLine()
    {
        if (Q_LIKELY(!flow.hooked)) return true;
        debugging.beforeStatement();
        return !flow.StopFlag;
    }
    // Where a line goes on without lines of its own: only a pause stops.
    void pausePoint()
    {
        if (Q_UNLIKELY(flow.hooked)) debugging.pausePoint();
    }
    void ExecuteStatement(language::StatementRecord& record);
    void InitialiseRun();
    void EndRun();

    // Runs window messages once (between statements only where a command asks).
    void processEvents();
    // The same from a loop's pass: at most every few milliseconds, so that
    // event procedures still run while a loop spins without the cost of the
    // window system on every pass.
    void processEventsFromLoop();

    // The services preparation needs: setting names and message reports.
    const language::PreparationServices& preparationServices() const { return preparation_; }
    // The current program entry (CurrentProgram), or entry 0.
    language::ProgramEntry& currentEntry();

    HandlerContext& context() { return context_; }
    platform::Platform& platform() { return platform_; }
    const Vocabulary& vocabulary() const { return vocabulary_; }
    // 宣言 adds names to the command table; the function table never changes.
    Vocabulary& vocabulary() { return vocabulary_; }
    const runtime::ErrorMessageTable& messages() const { return messages_; }

    // The parts outside the core; none until the executable installs them.
    Extensions& extensions() { return *extensions_; }
    void installExtensions(Extensions* extensions);
    // The host that listens to the engine's events (an editor, a test
    // driver), or none. Not a part of the window side: whoever drives the
    // engine through its facade installs itself.
    HostInterface* host() { return host_; }
    void installHost(HostInterface* host) { host_ = host; }

    // What value texts and other texts decide, worked out once.
    language::TextMemo& textMemo() { return textMemo_; }
    // The parsed form of a value text.
    std::shared_ptr<const language::ParsedValue> parsedValue(const QString& text)
    {
        return textMemo_.obtain<language::ParsedValue>(text, &language::ParseValue);
    }

    // A path of the program's, for the file system: "\" written by the
    // program separates folders as "/" does, and a relative path is read
    // against the working folder.
    QString absolutePath(const QString& path) const;

    // Run state.
    RunFlow flow;
    LaunchState launch;
    ValueState values;
    ProgramState programs;
    ReportState reports;
    // The values setting statements change.
    EngineSettings settings;
    // Messages from other programs, from 開始 通信 on.
    CommunicationState communication;
    // The MIDI output and, later, the media being played.
    MediaState media;
    // What the last window event left for the program to read.
    EventValues events;
    // Stop lines, breakpoints, pauses and steps (interpreter/debugging.h).
    Debugging debugging{*this};

    // Re-entries into the interpreter (procedure bodies, texts run as
    // programs, nested runs, a host's statements) nested at most this deep
    // inside a run (interpreter/nesting_guard.h).
    static constexpr int NestingLimit = 2000;
    // Reports a runaway recursion and abandons the top-level statement.
    [[noreturn]] void reportRunawayNesting();
    // Blocks (もし, loops, 分岐) running inside one another at most this
    // deep: each level takes room on the native stack. Deeper もし blocks are
    // refused when the program is prepared; loops are only found running.
    static constexpr int BlockNestingLimit = language::MaxIfNesting;
    // Reports blocks nested too deeply and ends the run.
    [[noreturn]] void reportRunawayBlocks();

private:
    void executeByKind(language::StatementRecord& record);
    void runMultipleSentences(const QString& text);
    // One sentence of a line, inside the statement that holds it.
    void runSentence(const QString& statement);

    platform::Platform& platform_;
    Extensions* extensions_;
    HostInterface* host_ = nullptr;
    QElapsedTimer eventClock_;
    Vocabulary vocabulary_;
    runtime::ErrorMessageTable messages_;
    language::TextMemo textMemo_;
    language::PreparationServices preparation_;
    HandlerContext context_{*this};
};

// The engine behind a handler's context, for the interpreter's own code.
inline Engine& EngineOf(const HandlerContext& context)
{
    return *context.engine_;
}

}  // namespace qoz::interpreter
