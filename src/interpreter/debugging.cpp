/*
 * Decides, before each hooked line, whether the run stops, and holds it stopped until it is
 * resumed or told to stop. beforeStatement checks, in order, a pending pause, a Paused engine
 * state, the current step, and then the host's stop lines and file breakpoints. stop parks the run
 * in a nested event loop that resume or wake ends. refresh recomputes flow.hooked after each
 * change of listener, step, breakpoints or pause, and program events deferred during a stop are
 * queued back to the application afterwards.
 */
#include "interpreter/debugging.h"

#include "interpreter/call_frames.h"
#include "interpreter/engine.h"
#include "interpreter/host_events.h"
#include "interpreter/quiet_evaluation.h"
#include "platform/platform.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>

namespace qoz::interpreter {

namespace {

// Keys files by name without folder, case-folded, so "dir/Main.q" and "main.q" share one set of
// breakpoints.
QString breakpointKey(const QString& file)
{
    return QFileInfo(file).fileName().toCaseFolded();
}

}  // namespace

Debugging::~Debugging() = default;

void Debugging::attach(DebugListener* listener)
{
    listener_ = listener;
    refresh();
}

void Debugging::setConditionalBreakpoints(const QString& file, const QList<Breakpoint>& breakpoints)
{
    const QString key = breakpointKey(file);
    QHash<int, Breakpoint> byLine;
    for (const Breakpoint& breakpoint : breakpoints) byLine.insert(breakpoint.line, breakpoint);
    // An editor sends a file's breakpoints anew whenever one of them
    // changes: the others keep their counts.
    QHash<int, qint64> counts;
    const QHash<int, qint64> before = hitCounts_.value(key);
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (byLine.contains(it.key())) counts.insert(it.key(), it.value());
    // An empty list removes the file's entries, so once no file has breakpoints, refresh can clear
    // the hook.
    if (byLine.isEmpty()) {
        breakpoints_.remove(key);
        hitCounts_.remove(key);
    } else {
        breakpoints_.insert(key, byLine);
        hitCounts_.insert(key, counts);
    }
    refresh();
}

// Plain breakpoints keep the default condition, hit condition and log message.
void Debugging::setBreakpoints(const QString& file, const QList<int>& lines)
{
    QList<Breakpoint> breakpoints;
    for (int line : lines) {
        Breakpoint breakpoint;
        breakpoint.line = line;
        breakpoints.append(breakpoint);
    }
    setConditionalBreakpoints(file, breakpoints);
}

void Debugging::stopOnEntry()
{
    step_ = Step::Entry;
    refresh();
}

void Debugging::requestPause()
{
    // Only the flag: the run's own thread sets flow.hooked, and a run that
    // can be paused from elsewhere has a debugger attached, so it is set.
    pauseRequested_.store(true, std::memory_order_release);
}

void Debugging::refresh()
{
    const LaunchState& launch = engine_.launch;
    // Lines are hooked while anything could stop them: a debugger, a step, a breakpoint, a host
    // stop line, a Paused engine or a pending pause.
    engine_.flow.hooked = listener_ || step_ != Step::None || !breakpoints_.isEmpty() || launch.stopLines.contains(true)
                          || engine_.flow.EngineState == EngineStates::Paused
                          || pauseRequested_.load(std::memory_order_acquire);
}

bool Debugging::isStopLine(int program, int line) const
{
    // The host's stop lines are lines of its main program, never of a file
    // 実行 runs in its place.
    const QList<bool>& stopLines = engine_.launch.stopLines;
    return program == 0 && engine_.programs.nestedRuns == 0 && line >= 0 && line < stopLines.size() && stopLines[line];
}

const Breakpoint* Debugging::breakpointAt(int program, int line) const
{
    if (breakpoints_.isEmpty()) return nullptr;
    // A text run as a program has no file, so no breakpoint of its own.
    const QString file = ProgramFileOf(engine_, program);
    if (file.isEmpty()) return nullptr;
    const auto found = breakpoints_.constFind(breakpointKey(file));
    if (found == breakpoints_.cend()) return nullptr;
    const auto atLine = found->constFind(line + 1);
    return atLine == found->cend() ? nullptr : &*atLine;
}

bool Debugging::conditionHolds(const QString& condition)
{
    evaluating_ = true;
    const QuietOutcome outcome = EvaluateConditionQuietly(engine_, condition);
    evaluating_ = false;
    if (outcome.failed && listener_) listener_->conditionFailed(condition, outcome.message);
    // A condition that fails to evaluate counts as holding, so the run stops there rather than
    // passing the line.
    return outcome.holds || outcome.failed;
}

bool Debugging::breakpointStops(const QString& file, const Breakpoint& breakpoint)
{
    if (!breakpoint.condition.isEmpty() && !conditionHolds(breakpoint.condition)) return false;
    const QString key = breakpointKey(file);
    // What the condition ran may have taken the breakpoint away.
    if (!breakpoints_.value(key).contains(breakpoint.line)) return false;
    // A line is counted only after its condition held; a line with no count yet starts from 0, so
    // its first hit makes 1.
    const qint64 hits = ++hitCounts_[key][breakpoint.line];
    // While the hit condition does not hold, the line is passed over, but its raised count is
    // kept.
    if (!breakpoint.hits.holds(hits)) return false;
    if (breakpoint.logMessage.isEmpty()) return true;
    evaluating_ = true;
    // The message is wrapped in 「」 so it resolves as a string value with its ［］ holes filled.
    const QuietOutcome outcome = ResolveValueQuietly(engine_, u'「' + breakpoint.logMessage + u'」');
    evaluating_ = false;
    if (listener_) {
        QString message = outcome.failed ? breakpoint.logMessage : outcome.value;
        if (outcome.failed && !outcome.message.isEmpty())
            message += QStringLiteral(" (") + QString(outcome.message).replace(QStringLiteral("\r\n"), QStringLiteral(" ")) + u')';
        listener_->logged(message);
    }
    return false;
}

bool Debugging::isBlankLine(int program, int line) const
{
    if (program < 0 || size_t(program) >= engine_.programs.entries.size()) return false;
    const auto& statements = engine_.programs.entries[size_t(program)].statements;
    return statements && line >= 0 && size_t(line) < statements->size()
           && (*statements)[size_t(line)].text.isEmpty();
}

void Debugging::beforeStatement()
{
    // What a stopped debugger evaluates, and a breakpoint's condition, run
    // their lines without stopping.
    if (stopped_ || evaluating_) return;
    // A pause asked for from another thread is taken once, because exchange clears the flag in the
    // same step that reads it.
    if (pauseRequested_.exchange(false, std::memory_order_acq_rel)) return stop(StopReason::Pause, QString(), true);
    if (engine_.flow.EngineState == EngineStates::Paused) return stop(StopReason::Pause, QString(), true);
    // On a blank line the step carries over to the next line, but stop lines and breakpoints are
    // still checked.
    const bool blank = step_ != Step::None && isBlankLine(engine_.flow.CurrentProgram, engine_.flow.CurrentLine);
    switch (blank ? Step::None : step_) {
    case Step::Entry:
        return stop(StopReason::Entry, QString(), true);
    case Step::In:
        return stop(StopReason::Step, QString(), true);
    case Step::Over:
        // Over compares with the depth recorded at resume: resumed at depth 2, a line inside a
        // called procedure (depth 3) runs on, and the next line back at depth 2 stops.
        if (CallDepth(engine_) <= stepDepth_) return stop(StopReason::Step, QString(), true);
        break;
    case Step::Out:
        if (CallDepth(engine_) < stepDepth_) return stop(StopReason::Step, QString(), true);
        break;
    case Step::None:
        break;
    }
    const int program = engine_.flow.CurrentProgram;
    const int line = engine_.flow.CurrentLine;
    // A host stop line takes precedence over a breakpoint on the same line, whose condition, count
    // and log message then go unevaluated.
    bool stops = isStopLine(program, line);
    if (!stops) {
        // Copied: what its condition or message runs may set the breakpoints anew.
        if (const Breakpoint* breakpoint = breakpointAt(program, line))
            stops = breakpointStops(ProgramFileOf(engine_, program), Breakpoint(*breakpoint));
    }
    if (stops) stop(StopReason::Breakpoint, QString::number(line + 1), true);
}

void Debugging::pausePoint()
{
    if (stopped_ || evaluating_) return;
    if (pauseRequested_.exchange(false, std::memory_order_acq_rel)) return stop(StopReason::Pause, QString(), true);
    if (engine_.flow.EngineState == EngineStates::Paused) stop(StopReason::Pause, QString(), true);
}

void Debugging::programRead(const QString& path)
{
    if (listener_) listener_->programRead(path);
}

// tellHost is false, so a stop inside a statement never reaches the host.
void Debugging::stopHere(StopReason reason, const QString& text)
{
    // Only a debugger asks to stop inside a statement.
    if (listener_ && !stopped_) stop(reason, text, false);
}

void Debugging::stop(StopReason reason, const QString& text, bool tellHost)
{
    if (engine_.flow.StopFlag) return;
    step_ = Step::None;
    stopped_ = true;
    resumed_ = false;
    engine_.flow.EngineState = EngineStates::Paused;
    if (listener_)
        listener_->stopped(reason, text);
    else if (tellHost)
        TellHost(engine_, QStringLiteral("中断"), text);
    // Returns only once the run is resumed, told to stop, or the engine leaves Paused.
    waitWhileStopped();
    stopped_ = false;
    if (engine_.flow.EngineState == EngineStates::Paused) engine_.flow.EngineState = EngineStates::Running;
    refresh();
    // Deferred events are queued only after stopped_ is cleared, so they are not deferred a second
    // time.
    deliverDeferredEvents();
}

void Debugging::waitWhileStopped()
{
    // wake quits the nested loop, and the three ways out are then checked again; if none of them
    // is met, the run waits once more.
    while (!resumed_ && !engine_.flow.StopFlag && engine_.flow.EngineState == EngineStates::Paused) {
        if (QCoreApplication::instance()) {
            QEventLoop loop;
            loop_ = &loop;
            loop.exec();
            loop_ = nullptr;
        } else {
            // Without a Qt application there is no loop to quit, so the platform waits for events
            // in short slices.
            engine_.platform().waitForEvents(10);
        }
    }
}

void Debugging::resume(Resumption how)
{
    switch (how) {
    case Resumption::Continue:
        step_ = Step::None;
        break;
    case Resumption::StepOver:
        step_ = Step::Over;
        break;
    case Resumption::StepIn:
        step_ = Step::In;
        break;
    case Resumption::StepOut:
        step_ = Step::Out;
        break;
    }
    // The depth is taken now, so Over and Out measure from the line the run stopped on.
    stepDepth_ = CallDepth(engine_);
    if (stopped_) {
        resumed_ = true;
        if (engine_.flow.EngineState == EngineStates::Paused) engine_.flow.EngineState = EngineStates::Running;
    }
    refresh();
    wake();
}

void Debugging::wake()
{
    if (loop_) loop_->quit();
}

void Debugging::deferEvent(std::function<void()> event)
{
    deferred_.push_back(std::move(event));
}

void Debugging::deliverDeferredEvents()
{
    std::vector<std::function<void()>> events;
    events.swap(deferred_);
    for (std::function<void()>& event : events) {
        // Back into the event queue: they run where the program lets events
        // run, never between two of its lines.
        if (QCoreApplication* application = QCoreApplication::instance())
            QMetaObject::invokeMethod(application, std::move(event), Qt::QueuedConnection);
    }
}

}  // namespace qoz::interpreter
