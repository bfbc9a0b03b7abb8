#include "interpreter/debugging.h"

#include "interpreter/call_frames.h"
#include "interpreter/engine.h"
#include "interpreter/host_events.h"
#include "platform/platform.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>

namespace qoz::interpreter {

namespace {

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

void Debugging::setBreakpoints(const QString& file, const QList<int>& lines)
{
    const QString key = breakpointKey(file);
    if (lines.isEmpty())
        breakpoints_.remove(key);
    else
        breakpoints_.insert(key, QSet<int>(lines.begin(), lines.end()));
    refresh();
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
    engine_.flow.hooked = listener_ || step_ != Step::None || !breakpoints_.isEmpty() || launch.stopLines.contains(true)
                          || engine_.flow.EngineState == EngineStates::Paused
                          || pauseRequested_.load(std::memory_order_acquire);
}

bool Debugging::isStopLine(int program, int line) const
{
    // The host's stop lines are lines of its main program, never of a file
    // 実行 runs in its place.
    const QList<bool>& stopLines = engine_.launch.stopLines;
    if (program == 0 && engine_.programs.nestedRuns == 0 && line >= 0 && line < stopLines.size() && stopLines[line])
        return true;
    if (breakpoints_.isEmpty()) return false;
    // A text run as a program has no file, so no breakpoint of its own.
    const QString file = ProgramFileOf(engine_, program);
    if (file.isEmpty()) return false;
    const auto found = breakpoints_.constFind(breakpointKey(file));
    return found != breakpoints_.cend() && found->contains(line + 1);
}

void Debugging::beforeStatement()
{
    // What a stopped debugger evaluates runs its lines without stopping.
    if (stopped_) return;
    if (pauseRequested_.exchange(false, std::memory_order_acq_rel)) return stop(StopReason::Pause, QString(), true);
    if (engine_.flow.EngineState == EngineStates::Paused) return stop(StopReason::Pause, QString(), true);
    switch (step_) {
    case Step::Entry:
        return stop(StopReason::Entry, QString(), true);
    case Step::In:
        return stop(StopReason::Step, QString(), true);
    case Step::Over:
        if (CallDepth(engine_) <= stepDepth_) return stop(StopReason::Step, QString(), true);
        break;
    case Step::Out:
        if (CallDepth(engine_) < stepDepth_) return stop(StopReason::Step, QString(), true);
        break;
    case Step::None:
        break;
    }
    if (isStopLine(engine_.flow.CurrentProgram, engine_.flow.CurrentLine))
        stop(StopReason::Breakpoint, QString::number(engine_.flow.CurrentLine + 1), true);
}

void Debugging::pausePoint()
{
    if (stopped_) return;
    if (pauseRequested_.exchange(false, std::memory_order_acq_rel)) return stop(StopReason::Pause, QString(), true);
    if (engine_.flow.EngineState == EngineStates::Paused) stop(StopReason::Pause, QString(), true);
}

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
    waitWhileStopped();
    stopped_ = false;
    if (engine_.flow.EngineState == EngineStates::Paused) engine_.flow.EngineState = EngineStates::Running;
    refresh();
    deliverDeferredEvents();
}

void Debugging::waitWhileStopped()
{
    while (!resumed_ && !engine_.flow.StopFlag && engine_.flow.EngineState == EngineStates::Paused) {
        if (QCoreApplication::instance()) {
            QEventLoop loop;
            loop_ = &loop;
            loop.exec();
            loop_ = nullptr;
        } else {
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
