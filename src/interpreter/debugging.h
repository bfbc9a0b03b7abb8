#pragma once

#include "interpreter/hit_condition.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <atomic>
#include <functional>
#include <vector>

class QEventLoop;

// Stopping a run before a statement: stop lines, breakpoints, a pause asked
// for and the end of a step. The run's line runners (the top-level loop,
// procedure bodies, the lines of blocks and loops) call the hook before
// each line only while Engine::flow.hooked is set, so a run without a
// debugger pays one predictable branch a line.
//
// While stopped, the engine runs a nested event loop: the debugger's own
// requests come in as events, and the program's events (timers, clicks) are
// deferred (eventsDeferred, deferEvent) so nothing re-enters the
// interpreter until the run goes on.
namespace qoz::interpreter {

class Engine;

enum class StopReason { Entry, Breakpoint, Pause, Step, Exception };

// How a stopped run goes on.
enum class Resumption {
    Continue,
    StepOver,  // to the next line of this procedure or of a caller
    StepIn,    // to the next line run anywhere, inside a procedure called too
    StepOut,   // to the next line of a caller
};

// A debugger attached to the engine: told when the run stops. It answers
// with Debugging::resume, at once or later from an event of its own.
class DebugListener {
public:
    virtual ~DebugListener() = default;
    // `text` is the message for an exception, else empty.
    virtual void stopped(StopReason reason, const QString& text) = 0;
    // A breakpoint's condition could not be worked out (`message` is what
    // it met, if anything): the run stops there, and the debugger hears
    // why before it hears of the stop.
    virtual void conditionFailed(const QString& condition, const QString& message)
    {
        Q_UNUSED(condition);
        Q_UNUSED(message);
    }
    // A logpoint's line was reached: its message as worked out. The run goes
    // on without stopping.
    virtual void logged(const QString& message) { Q_UNUSED(message); }
    // A program file was read to run in this engine (実行) or to join it (参照).
    virtual void programRead(const QString& path) { Q_UNUSED(path); }
};

// A line to stop at, from 1; with a condition (as もし reads one) it stops
// only when the condition holds there, and with a hit condition only when
// the line has been reached (its condition holding) so many times. A
// logpoint tells its message instead of stopping: a value worked out as a
// statement's argument is, ［］ holes filled.
struct Breakpoint {
    int line = 0;
    QString condition;
    HitCondition hits;
    QString logMessage;
};

class Debugging {
public:
    explicit Debugging(Engine& engine) : engine_(engine) {}
    ~Debugging();
    Debugging(const Debugging&) = delete;
    Debugging& operator=(const Debugging&) = delete;

    // The debugger, or none. Without one a stop tells the host (HostNotify
    // "中断" with the line) and waits for DoPause or DoStop.
    void attach(DebugListener* listener);
    DebugListener* listener() const { return listener_; }

    // The breakpoints of a program file (lines from 1), replacing the ones
    // it had. Files are told apart by their names without folder, the way a
    // referenced program is named.
    void setBreakpoints(const QString& file, const QList<int>& lines);
    // The same, each breakpoint with its condition or none.
    void setConditionalBreakpoints(const QString& file, const QList<Breakpoint>& breakpoints);
    // The next line run stops (a launch that asked to stop on entry).
    void stopOnEntry();
    // Asks the run to stop before its next line; safe from any thread. From
    // another thread it reaches a run with a debugger attached (the run's
    // own thread decides whether its lines are hooked).
    void requestPause();
    // The host's stop lines (Qoz::SetStopLine) or its pause have changed.
    void refresh();

    // The hook: before the line flow.CurrentLine of flow.CurrentProgram.
    void beforeStatement();
    // Where a line goes on without lines of its own (the passes of a loop
    // written on one line, the wait for events): only a pause stops here.
    void pausePoint();
    // Stops inside a statement (an error message shown while debugged).
    void stopHere(StopReason reason, const QString& text);
    // A program file has been read for 実行 or 参照: the debugger hears of it.
    void programRead(const QString& path);

    bool isStopped() const { return stopped_; }
    // Goes on from a stop; the next stop comes by `how`. Outside a stop it
    // only sets how the next lines are stepped.
    void resume(Resumption how);
    // The run has been told to stop (DoStop): a stop waiting ends.
    void wake();

    // While stopped the program's own events wait: the window side reads
    // this before it runs an event procedure, and hands the event to
    // deferEvent instead, to be delivered when the run goes on.
    bool eventsDeferred() const { return stopped_; }
    void deferEvent(std::function<void()> event);

private:
    enum class Step { None, Over, In, Out, Entry };

    bool isStopLine(int program, int line) const;
    // The breakpoint of the line, or nullptr.
    const Breakpoint* breakpointAt(int program, int line) const;
    // Whether a breakpoint's condition holds; a condition that cannot be
    // worked out stops too, and the debugger is told.
    bool conditionHolds(const QString& condition);
    // Whether the breakpoint reached stops the run: its condition, its hit
    // count, or its message told instead.
    bool breakpointStops(const QString& file, const Breakpoint& breakpoint);
    // Lines that hold no statement (blank, a comment, a continued line's
    // rest) are no place for a step to end.
    bool isBlankLine(int program, int line) const;
    void stop(StopReason reason, const QString& text, bool tellHost);
    void waitWhileStopped();
    void deliverDeferredEvents();

    Engine& engine_;
    DebugListener* listener_ = nullptr;
    // Breakpoints by file name without folder (folded for comparison), then by line.
    QHash<QString, QHash<int, Breakpoint>> breakpoints_;
    // How many times each breakpoint's line has been reached with its
    // condition holding; kept while the line keeps a breakpoint.
    QHash<QString, QHash<int, qint64>> hitCounts_;
    std::atomic<bool> pauseRequested_{false};
    Step step_ = Step::None;
    int stepDepth_ = 0;
    bool stopped_ = false;
    bool resumed_ = false;
    // A breakpoint's condition is being worked out: lines it runs never stop.
    bool evaluating_ = false;
    QEventLoop* loop_ = nullptr;
    std::vector<std::function<void()>> deferred_;
};

}  // namespace qoz::interpreter
