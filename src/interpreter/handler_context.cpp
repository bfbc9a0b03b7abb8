// What a handler may do with its run, each a door into the engine that owns it.

#include "interpreter/handler_context.h"

#include "interpreter/engine.h"

namespace qoz::interpreter {

// Each member below forwards to the engine this context was made with. withSide keeps the same
// engine, so every copy reaches the same run.
platform::Platform& HandlerContext::platform() const
{
    return engine_->platform();
}

Extensions& HandlerContext::extensions() const
{
    return engine_->extensions();
}

const LaunchState& HandlerContext::launch() const
{
    return engine_->launch;
}

void HandlerContext::setWorkingFolder(const QString& folder) const
{
    // Stores the folder text as given, without checking or normalising it.
    engine_->launch.workingFolder = folder;
}

void HandlerContext::setCommandLine(const QString& commandLine) const
{
    engine_->launch.CommandLineValue = commandLine;
}

QString HandlerContext::absolutePath(const QString& path) const
{
    return engine_->absolutePath(path);
}

ResultText& HandlerContext::result() const
{
    // Hands out the engine's own register by reference, so a handler's write is what the next
    // statement reads as それ.
    return engine_->values.ResultRegister;
}

QRandomGenerator& HandlerContext::random() const
{
    return engine_->values.random;
}

EngineSettings& HandlerContext::settings() const
{
    return engine_->settings;
}

EventValues& HandlerContext::events() const
{
    return engine_->events;
}

MediaState& HandlerContext::media() const
{
    return engine_->media;
}

CommunicationState& HandlerContext::communication() const
{
    return engine_->communication;
}

const runtime::ErrorState& HandlerContext::errorState() const
{
    return engine_->reports.errorState;
}

void HandlerContext::clearErrorState() const
{
    // Clears field by field rather than replacing the whole state, so any other members of
    // ErrorState keep their values.
    runtime::ErrorState& error = engine_->reports.errorState;
    error.text.clear();
    error.number = 0;
    error.word.clear();
    error.line = 0;
}

const runtime::ErrorMessageTable& HandlerContext::messages() const
{
    return engine_->messages();
}

const Vocabulary& HandlerContext::vocabulary() const
{
    return engine_->vocabulary();
}

const NameTable& HandlerContext::procedures() const
{
    return engine_->programs.procedures;
}

quint64 HandlerContext::statementNumber() const
{
    return engine_->flow.statementsStarted;
}

bool HandlerContext::stopRequested() const
{
    return engine_->flow.StopFlag;
}

bool HandlerContext::running() const
{
    // Only the Running state counts; any other EngineStates value, paused included, gives false.
    return engine_->flow.EngineState == EngineStates::Running;
}

bool HandlerContext::insideStatements() const
{
    // Above zero only while the engine is executing program statements.
    return engine_->flow.nestingDepth > 0;
}

void HandlerContext::requestStop() const
{
    // Sets the same StopFlag that 終了 without an object sets, and that each block loop pass checks
    // before its next line.
    engine_->flow.StopFlag = true;
}

void HandlerContext::processEvents() const
{
    engine_->processEvents();
}

void HandlerContext::processEventsFromLoop() const
{
    // The variant the endless 繰り返 loops call after each pass.
    engine_->processEventsFromLoop();
}

void HandlerContext::pausePoint() const
{
    engine_->pausePoint();
}

void HandlerContext::pauseRun() const
{
    engine_->DoPause();
}

void HandlerContext::runStatement(const QString& statement) const
{
    engine_->RunComnd(statement);
}

bool HandlerContext::eventsDeferred() const
{
    return engine_->debugging.eventsDeferred();
}

void HandlerContext::deferEvent(std::function<void()> event) const
{
    // The event is moved into the debugging state, which holds it until the run goes on.
    engine_->debugging.deferEvent(std::move(event));
}

}  // namespace qoz::interpreter
