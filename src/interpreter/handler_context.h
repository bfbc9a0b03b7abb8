#pragma once

#include "language/statement_record.h"

#include <QString>

#include <functional>
#include <typeinfo>

class QRandomGenerator;

namespace qoz::platform {
class Platform;
}
namespace qoz::runtime {
class ErrorMessageTable;
struct ErrorState;
}  // namespace qoz::runtime

namespace qoz::interpreter {

class Engine;
class HandlerContext;
class Extensions;
class NameTable;
class ResultText;
struct CommunicationState;
struct EngineSettings;
struct EventValues;
struct LaunchState;
struct MediaState;
struct Vocabulary;

// A command or setting handler. Handlers ask for their particles themselves,
// evaluate them and report what the user must see; they never throw.
using CommandHandler = void (*)(language::StatementRecord&, HandlerContext&);

// The subsystem a row was bound with (an object side, the graphics side …),
// handed to its handler as the context's side, the way a closure carries
// what it was made with. The type is kept so that a handler asking for
// another subsystem than its row's is caught in debug builds.
struct BoundSide {
    void* side = nullptr;
    const std::type_info* type = nullptr;

    template <class Side>
    static BoundSide of(Side* side)
    {
        return BoundSide{static_cast<void*>(side), &typeid(Side)};
    }
};

// What a handler may do, and all it may see of the run: its arguments are
// worked out through the value resolver with this context, messages go out
// through the reporting routines, and the rest is below. The run state
// itself (the programs, the flow of lines, the variables' tables) stays the
// interpreter's own: interpreter/engine.h does not build outside it.
//
// The window side (objects, events, graphics, media) reaches the run through
// the same context, which the engine hands it when it is attached.
class HandlerContext {
public:
    explicit HandlerContext(Engine& engine, BoundSide side = {}) : engine_(&engine), side_(side) {}

    // The same run, with the subsystem of the row about to be called.
    HandlerContext withSide(BoundSide side) const { return HandlerContext(*engine_, side); }

    // The subsystem the handler's row was bound with.
    template <class Side>
    Side& side() const
    {
        Q_ASSERT_X(side_.side && side_.type && *side_.type == typeid(Side),
                   "HandlerContext::side",
                   "the row was bound with another subsystem");
        return *static_cast<Side*>(side_.side);
    }

    // The way to the user: message boxes, input boxes, the event queue.
    platform::Platform& platform() const;
    // The parts outside the core (windows, graphics, media, the desktop …).
    Extensions& extensions() const;

    // How the run was started: its file, its command line, its working folder.
    const LaunchState& launch() const;
    // 作業フォルダ: the folder relative paths are read against from now on.
    void setWorkingFolder(const QString& folder) const;
    // 起動 of a hosted run: the command line the host's program reads.
    void setCommandLine(const QString& commandLine) const;
    // A path of the program's for the file system ("\" separates folders,
    // relative paths are read against the working folder).
    QString absolutePath(const QString& path) const;

    // それ.
    ResultText& result() const;
    // The generator behind 乱数 and every other random choice.
    QRandomGenerator& random() const;
    // The values setting statements change.
    EngineSettings& settings() const;
    // What the last window event left for the program to read.
    EventValues& events() const;
    // The MIDI output and whether a medium is played again.
    MediaState& media() const;
    // Messages from other programs.
    CommunicationState& communication() const;
    // What the error routine keeps (エラー番号, エラーメッセージ …).
    const runtime::ErrorState& errorState() const;
    // 消す of エラー: the error state forgets the last message.
    void clearErrorState() const;
    const runtime::ErrorMessageTable& messages() const;
    const Vocabulary& vocabulary() const;
    // The program's procedures, in the order they were collected.
    const NameTable& procedures() const;

    // Whether the run has been told to stop (終了, キャンセル, the last window
    // closed, a host's DoStop): long work ends at the next chance.
    bool stopRequested() const;
    // Which statement is being worked on: the same number throughout one
    // statement (its nested statements have numbers of their own).
    quint64 statementNumber() const;
    // Whether a run is going on (not idle, paused or cancelled).
    bool running() const;
    // Whether statements of the program are running now (not the engine's
    // own pass before the first one).
    bool insideStatements() const;
    // Ends the run: the statement running finishes, nothing after it runs.
    void requestStop() const;
    // Lets window messages run once, or at most every few milliseconds from
    // a loop's pass.
    void processEvents() const;
    void processEventsFromLoop() const;
    // Where a wait goes on: a debugger's pause may stop the run here.
    void pausePoint() const;
    // The host's pause (プログラムを一時停止): the run stops before its next line.
    void pauseRun() const;
    // Runs one line of program text here, as a host's statement runs.
    void runStatement(const QString& statement) const;

    // While a debugger holds the run, a window event waits: the window side
    // asks before it runs an event procedure and hands the event over to be
    // delivered when the run goes on.
    bool eventsDeferred() const;
    void deferEvent(std::function<void()> event) const;

private:
    friend Engine& EngineOf(const HandlerContext& context);

    Engine* engine_;
    BoundSide side_;
};

}  // namespace qoz::interpreter
