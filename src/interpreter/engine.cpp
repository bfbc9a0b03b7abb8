#include "interpreter/engine.h"

#include "interpreter/assignment.h"
#include "interpreter/command_resolution.h"
#include "interpreter/control_structures.h"
#include "interpreter/handler_failure.h"
#include "interpreter/host_events.h"
#include "interpreter/message_reporting.h"
#include "interpreter/nesting_guard.h"
#include "interpreter/procedures.h"
#include "interpreter/protection.h"
#include "interpreter/structures.h"
#include "interpreter/value_resolver.h"
#include "interpreter/variables.h"
#include "language/text_helpers.h"
#include "platform/message_box_style.h"
#include "platform/platform.h"
#include "text/program_files.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace qoz::interpreter {

using runtime::Message;

using language::StatementKind;
using language::StatementRecord;

namespace {

// Without an installed window side, nothing lies outside the core.
Extensions& noExtensions()
{
    static Extensions none;
    return none;
}

}  // namespace

Engine::Engine(platform::Platform& platform, const HandlerBindings& bindings)
    : platform_(platform), extensions_(&noExtensions()), vocabulary_(buildVocabulary(bindings))
{
    programs.entries.resize(1);
    launch.workingFolder = QDir::currentPath();

    preparation_.lookupSetting = [this](const QString& name, StatementRecord& record) {
        const xxCmdData* entry = vocabulary_.SettingTable.find(name);
        if (!entry) return false;
        if (entry->handler)
            record.memo.put(std::make_shared<const ResolvedHandler>(ResolvedHandler{entry->handler, entry->side}));
        return true;
    };
    preparation_.report = [this](language::PreparationProblem problem, int count, int line, const QString& file) {
        using language::PreparationProblem;
        if (problem == PreparationProblem::IfEndMissing) {
            ReportError(*this, runtime::Message::MissingIfEnd, platform::IconInformation, QString(), QString(), line);
            return;
        }
        if (problem == PreparationProblem::IfNestingTooDeep) {
            // Preparation runs before any statement of the file: the
            // position names the file itself.
            ReportErrorInFile(
                *this, runtime::Message::IfNestingTooDeep, platform::IconError, QString::number(count), file, line);
            return;
        }
        const runtime::Message message = problem == PreparationProblem::ClosingBracketsMissing
                                             ? runtime::Message::ClosingBracketsMissing
                                             : runtime::Message::OpeningBracketsMissing;
        ReportMessage(*this,
                      messages_.text(message).arg(count),
                      runtime::ErrorMessageTable::number(message),
                      platform::IconInformation,
                      QString(),
                      QString(),
                      line);
    };
}

Engine::~Engine()
{
    if (communication.channel) communication.channel->close();
    FreeStructures(*this);
}

void Engine::installExtensions(Extensions* extensions)
{
    extensions_ = extensions ? extensions : &noExtensions();
}

language::ProgramEntry& Engine::currentEntry()
{
    if (flow.CurrentProgram >= 0 && size_t(flow.CurrentProgram) < programs.entries.size())
        return programs.entries[size_t(flow.CurrentProgram)];
    return programs.entries.front();
}

QString Engine::absolutePath(const QString& path) const
{
    if (path.isEmpty()) return path;
    return QDir::cleanPath(QDir(launch.workingFolder).absoluteFilePath(text::localPathOf(path)));
}

void Engine::processEvents()
{
    platform_.processEvents();
    eventClock_.start();
}

void Engine::processEventsFromLoop()
{
    constexpr qint64 IntervalMs = 5;
    if (eventClock_.isValid() && eventClock_.elapsed() < IntervalMs) return;
    processEvents();
}

void Engine::Run(const QString& program, qint32 flag, const QString& fileName, bool preserve)
{
    Q_UNUSED(flag);  // the check number is passed along; nothing depends on it
    ReadProtectionSetting(*this);
    if (!preserve) {
        if (!fileName.isEmpty()) {
            const QFileInfo file(fileName);
            launch.MainFileName = file.absoluteFilePath();
            // Relative paths in the program are read against its own folder.
            launch.workingFolder = file.absolutePath();
        }
        InitialiseRun();
        programs.entries.clear();
        programs.entries.resize(1);
    }

    language::ProgramEntry entry;
    if (!fileName.isEmpty()) entry.path = QFileInfo(fileName).absoluteFilePath();
    *entry.statements = language::PrepareProgram(program, preparation_);
    // A program nested too deeply for its blocks to run has been told so
    // and does not start.
    bool runnable = true;
    if (!launch.HostedMode) {
        runnable = language::MatchIfBlocks(entry, preparation_) != language::BlockMatching::TooDeep;
        CollectProcedures(entry, 0, programs.procedures);
    }
    programs.entries[0] = entry;

    processEvents();
    if (runnable) RunStatements(entry.statements);

    if (preserve) {
        flow.StopFlag = false;
    } else {
        EndRun();
    }
    if (flow.EngineState == EngineStates::Running) flow.EngineState = EngineStates::Idle;
    launch.CommandLineValue.clear();
}

void Engine::RunComnd(const QString& statement)
{
    NestingGuard nesting(*this);
    nesting.run([&] { runSentence(statement); });
}

void Engine::runSentence(const QString& statement)
{
    StatementRecord record = language::ClassifyStatement(statement, preparation_);
    ExecuteStatement(record);
}

void Engine::DoStop()
{
    flow.StopFlag = true;
    debugging.wake();
    // Called from an event inside a run, the clean-up waits for the run to
    // end (Run ends it), so nothing whose signal is still on the stack goes.
    if (flow.nestingDepth == 0) EndRun();
}

void Engine::DoPause()
{
    if (flow.EngineState == EngineStates::Paused) {
        flow.EngineState = EngineStates::Running;
        if (debugging.isStopped()) debugging.resume(Resumption::Continue);
        debugging.refresh();
        return;
    }
    flow.EngineState = EngineStates::Paused;
    debugging.refresh();
    // A run going on stops before its next line and tells the host there,
    // so the host hears of the pause when the run stands still; it waits
    // until DoPause again or DoStop.
    if (flow.nestingDepth == 0) TellHost(*this, QStringLiteral("中断"), QString());
}

void Engine::RunStatements(const std::shared_ptr<language::StatementList>& statements)
{
    // Holding the list keeps it alive even if a nested run replaces entry 0.
    const std::shared_ptr<language::StatementList> keep = statements;
    const int last = int(keep->size()) - 1;
    bool running = true;
    NestingGuard nesting(*this);
    int i = 0;
    while (i <= last) {
        flow.CurrentLine = i;
        StatementRecord& record = (*keep)[size_t(i)];
        const StatementKind kind = record.kind;
        if (kind == StatementKind::ProcedureHeader) running = false;
        if (running) {
            if (!beforeLine()) break;
            // A runaway recursion abandons the whole top-level statement.
            if (!nesting.run([&] { ExecuteStatement(record); })) flow.CurrentLine = i;
            // A stray 抜ける at the top level leaves nothing behind.
            flow.ExitProcedureFlag = false;
            flow.ExitIfFlag = false;
        }
        // A handler may have moved CurrentLine; the loop follows it.
        i = qMax(0, flow.CurrentLine + 1);
        if (kind == StatementKind::ProcedureEnd) running = true;
        if (flow.StopFlag) break;
    }
}

void Engine::ExecuteStatement(StatementRecord& record)
{
    // Statements run only under a NestingGuard (a run, a procedure body, a
    // host's statement), so that every way in counts against the limit.
    Q_ASSERT(flow.nestingDepth > 0);
    if (record.text.isEmpty()) return;
    ++flow.statementsStarted;
    // A medium played with リピート再生 starts again once it has ended.
    if (media.repeating)
        if (MediaPlayback* playback = extensions().media()) playback->replay(context_);
    try {
        executeByKind(record);
    } catch (const HandlerFailure& failure) {
        // The rest of the statement's work is skipped; the run goes on.
        ReportHandlerFailure(*this, failure);
    }
}

void Engine::executeByKind(StatementRecord& record)
{
    switch (record.kind) {
    case StatementKind::Command: {
        CommandHandler handler = nullptr;
        BoundSide side;
        if (const ResolvedHandler* resolved = record.memo.get<ResolvedHandler>()) {
            handler = resolved->handler;
            side = resolved->side;
        } else {
            const Resolution resolution = ResolveCommand(record, context_);
            if (resolution.handled) return;
            handler = resolution.handler;
            side = resolution.side;
        }
        if (handler) {
            HandlerContext call = context_.withSide(side);
            handler(record, call);
        } else if (record.verb != u"\r") {
            ReportError(
                *this, Message::UnknownCommand, platform::IconError, record.verb.isEmpty() ? record.text : record.verb);
        }
        return;
    }
    case StatementKind::Assignment:
        RunAssignment(record, context_);
        return;
    case StatementKind::Setting:
        if (const ResolvedHandler* resolved = record.memo.get<ResolvedHandler>()) {
            HandlerContext call = context_.withSide(resolved->side);
            resolved->handler(record, call);
        }
        return;
    case StatementKind::PropertyAssignment:
        if (QString item; IsHostProperty(record.verb, item)) {
            SetOnHost(*this, item, record.object, ResolveValue(context_, record.object));
            return;
        }
        // A left side that names no object property is a variable.
        if (ObjectPropertyAccess* objects = extensions().objects())
            if (objects->writeProperty(context_, record.verb, record.object)) return;
        AssignVariable(context_, record.verb, ResolveValue(context_, record.object));
        return;
    case StatementKind::Condition:
        RunCondition(record, context_);
        return;
    case StatementKind::MultiSentence:
        runMultipleSentences(record.text);
        return;
    case StatementKind::ProcedureHeader:
    case StatementKind::ProcedureEnd:
    case StatementKind::Label:
        return;
    case StatementKind::ProcedureCall:
        CallOriginal(context_, record.text, QString(), ProcedureCallMode::Command, &record);
        return;
    case StatementKind::ProcedureCallWithArgs:
        CallOriginal(context_, record.verb, record.text, ProcedureCallMode::Command, &record);
        return;
    }
}

void Engine::runMultipleSentences(const QString& text)
{
    QString remaining = text;
    while (true) {
        const int stop = language::FindLastOutsideBrackets(remaining, u"。");
        if (stop == 0) {
            runSentence(remaining);
            return;
        }
        const QString before = remaining.left(stop - 1);
        // A condition among the sentences makes the whole line a no-op.
        if (before.contains(u"なら")) return;
        runSentence(before);
        remaining = remaining.mid(stop);
        if (flow.StopFlag || flow.ExitProcedureFlag) return;
    }
}

void Engine::reportRunawayNesting()
{
    const runtime::Message message = runtime::Message::RunawayNesting;
    ReportMessage(*this,
                  messages_.text(message).arg(NestingLimit),
                  runtime::ErrorMessageTable::number(message),
                  platform::IconError);
    throw RunawayNesting();
}

void Engine::reportRunawayBlocks()
{
    ReportError(*this, runtime::Message::BlockNestingTooDeep, platform::IconError, QString::number(BlockNestingLimit));
    // The lines after the abandoned statement lie inside its blocks: running
    // them at the top level would only go as deep again, so the run ends.
    flow.StopFlag = true;
    throw RunawayNesting();
}

void Engine::InitialiseRun()
{
    settings.resetForRun();
    runtime::ErrorState& errorState = reports.errorState;
    errorState.ErrorMode = runtime::ErrorModes::Show;
    errorState.text.clear();
    errorState.number = 0;
    errorState.line = 0;
    programs.procedures.clear();
    ClearVariables(context_);
    values.constantScope = nullptr;
    flow.CurrentLine = 0;
    flow.CurrentProgram = 0;
    flow.StopFlag = false;
    flow.EngineState = EngineStates::Running;
    values.random.seed(quint32(QDateTime::currentMSecsSinceEpoch()));
    events.pressedButton.clear();
    events.pressedKey.clear();
    if (ObjectCreation* creation = extensions().creation()) creation->resetObjects(launch.hostWindow.data());
}

void Engine::EndRun()
{
    // The window side lets go of what lasts a run only (the tray icon);
    // inter-program messaging is released by its subsystem;
    // windows close when the process ends or the next run starts
    // (InitialiseRun), so a host may still look at them in between. Nothing
    // the run played goes on sounding after it.
    media.repeating = false;
    if (MediaPlayback* playback = extensions().media()) playback->closeAll();
    extensions().runEnded();
}

}  // namespace qoz::interpreter
