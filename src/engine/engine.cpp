/*
 * Runs a program: Run turns its text into a statement list through preparation_, stores it as
 * program entry 0, and walks it in RunStatements, which hands each line to ExecuteStatement and
 * then to executeByKind's dispatch by statement kind. Shared flags steer the walk: StopFlag ends
 * it after the current line, ExitProcedureFlag and ExitIfFlag are cleared after each executed
 * statement, and a handler may move CurrentLine to jump. Assignments cache their parsed value on
 * the statement, and a join onto the variable itself appends in place. A fresh run resets the run
 * state through InitialiseRun before preparing the text, while a preserving run keeps it.
 */
#include "engine/engine.h"

#include "engine/handler_failure.h"
#include "engine/host_interface.h"
#include "interpreter/command_resolution.h"
#include "interpreter/control_structures.h"
#include "interpreter/procedures.h"
#include "language/object_access.h"
#include "language/procedure_collection.h"
#include "language/text_helpers.h"
#include "language/value_resolver.h"
#include "language/variables.h"
#include "platform/message_box_style.h"
#include "platform/platform.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace qoz::engine {

using language::StatementKind;
using language::StatementRecord;

namespace {
// The message number of a runaway recursion.
constexpr int RunawayNestingMessage = 95;
}

namespace {
// The counter is process-wide, so the first engine gets serial 1 and each later one gets the next
// number.
quint64 nextEngineSerial()
{
    static quint64 serial = 0;
    return ++serial;
}
}  // namespace

// Entry 0 exists from the start, so currentEntry has an entry to fall back on. The preparation
// callbacks capture this engine.
Engine::Engine(platform::Platform& platform, const interpreter::HandlerBindings& bindings)
    : serial(nextEngineSerial()), platform_(platform), vocabulary_(interpreter::buildVocabulary(bindings))
{
    context_.engine = this;
    context_.programs = &programTable;
    programTable.resize(1);

    // Tells whether a name is a setting and returns its handler, or null; isSetting is written in
    // both cases.
    preparation_.lookupSetting = [this](const QString& name, bool& isSetting) -> language::CommandHandler {
        const interpreter::xxCmdData* entry = vocabulary_.SettingTable.find(name);
        isSetting = entry != nullptr;
        return entry ? entry->handler : nullptr;
    };
    preparation_.reportMessage = [this](const QString& text, int number, int icon, int line) {
        interpreter::ReportMessage(*this, text, number, icon, QString(), QString(), line);
    };
    preparation_.reportError = [this](int number, int line) {
        interpreter::ReportError(*this, number, platform::IconInformation, QString(), QString(), line);
    };
}

language::ProgramEntry& Engine::currentEntry()
{
    // An out-of-range CurrentProgram, such as -1, or 3 with one entry, falls back to entry 0.
    if (CurrentProgram >= 0 && size_t(CurrentProgram) < programTable.size()) return programTable[size_t(CurrentProgram)];
    return programTable.front();
}

void Engine::processEvents()
{
    platform_.processEvents();
    eventClock_.start();
}

void Engine::processEventsFromLoop()
{
    constexpr qint64 IntervalMs = 5;
    // From a loop, events are handled at most once every 5 ms. A clock that was never started
    // counts as due, so the first call processes events.
    if (eventClock_.isValid() && eventClock_.elapsed() < IntervalMs) return;
    processEvents();
}

void Engine::Run(const QString& program, qint32 flag, const QString& fileName, bool preserve)
{
    Q_UNUSED(flag);  // the check number is passed along; nothing depends on it
    ReadProtectionSetting(*this);
    // A fresh run makes the file's folder the current folder, so relative paths resolve from the
    // program file. It then clears variables, procedures and the program table, while a preserving
    // run keeps them.
    if (!preserve) {
        if (!fileName.isEmpty()) {
            const QFileInfo file(fileName);
            MainFileName = file.absoluteFilePath();
            QDir::setCurrent(file.absolutePath());
        }
        InitialiseRun();
        programTable.clear();
        programTable.resize(1);
    }
    context_.engine = this;

    language::ProgramEntry entry;
    *entry.statements = language::PrepareProgram(program, preparation_);
    // In hosted mode the If blocks are not matched and procedures are not collected.
    if (!HostedMode) {
        language::MatchIfBlocks(entry, preparation_);
        language::CollectProcedures(entry, 0, ProcedureTable);
    }
    programTable[0] = entry;

    // Pending events are handled before the first line, which also starts the throttle clock.
    processEvents();
    RunStatements(entry.statements);

    // A preserving run only clears StopFlag, so the next run is not stopped at once; otherwise
    // EndRun closes the run.
    if (preserve) {
        StopFlag = false;
    } else {
        EndRun();
    }
    // Any state other than Running, such as Paused, is left as it is.
    if (EngineState == EngineStates::Running) EngineState = EngineStates::Idle;
    CommandLineValue.clear();
}

void Engine::RunComnd(const QString& statement)
{
    // The record is classified again on each call and dropped afterwards, so any cache it builds
    // is not reused.
    StatementRecord record = language::ClassifyStatement(statement, preparation_);
    ExecuteStatement(record);
}

void Engine::DoStop()
{
    // The stop takes effect in RunStatements once the current statement returns.
    StopFlag = true;
    EndRun();
}

void Engine::DoPause()
{
    // A second pause resumes the run. Only pausing notifies the host, and only when a host is
    // attached.
    if (EngineState == EngineStates::Paused) {
        EngineState = EngineStates::Running;
        return;
    }
    EngineState = EngineStates::Paused;
    if (host) host->HostNotify(QStringLiteral("中断"), QString());
}

void Engine::RunStatements(const std::shared_ptr<language::StatementList>& statements)
{
    // Holding the list keeps it alive even if a nested run replaces entry 0.
    const std::shared_ptr<language::StatementList> keep = statements;
    // For an empty list last is -1, so no line runs.
    const int last = int(keep->size()) - 1;
    bool running = true;
    // Only the outermost walk, at nestingDepth 0, absorbs a runaway nesting; nested walks rethrow
    // it so it unwinds all the way to that walk.
    const bool outermost = nestingDepth == 0;
    int i = 0;
    while (i <= last) {
        CurrentLine = i;
        StatementRecord& record = (*keep)[size_t(i)];
        const StatementKind kind = record.kind;
        // Lines from a procedure header to its end are skipped, because the header turns running
        // off before the check and the end turns it back on only afterwards. A body therefore runs
        // only when it is called.
        if (kind == StatementKind::ProcedureHeader) running = false;
        if (running) {
            try {
                ExecuteStatement(record);
            } catch (const RunawayNesting&) {
                if (!outermost) throw;
                // After the unwind, CurrentLine is set back to this line, so the walk goes on with
                // the next one.
                CurrentLine = i;
            }
            // A stray 抜ける at the top level leaves nothing behind.
            ExitProcedureFlag = false;
            ExitIfFlag = false;
        }
        // A handler may have moved CurrentLine; the loop follows it.
        i = qMax(0, CurrentLine + 1);
        if (kind == StatementKind::ProcedureEnd) running = true;
        // StopFlag is checked only after a line, so the current line always finishes first.
        if (StopFlag) break;
    }
}

void Engine::ExecuteStatement(StatementRecord& record)
{
    if (record.text.isEmpty()) return;
    // HandlerFailure is absorbed here, but RunawayNesting and any other exception pass on to
    // RunStatements.
    try {
        executeByKind(record);
    } catch (const HandlerFailure&) {
        // The rest of the statement's work is skipped; the run goes on.
    }
}

void Engine::executeByKind(StatementRecord& record)
{
    switch (record.kind) {
    case StatementKind::Command: {
        CurrentStatement = record;
        language::CommandHandler handler = record.handler;
        // A handler bound during preparation is used directly. Otherwise ResolveCommand looks one
        // up, and it may run the statement itself, in which case nothing more happens.
        if (!handler) {
            const interpreter::Resolution resolution = interpreter::ResolveCommand(record, context_);
            if (resolution.handled) return;
            handler = resolution.handler;
        }
        if (handler) {
            handler(record, context_);
        } else if (record.verb != u"\r") {
            interpreter::ReportError(*this, 1, platform::IconError, record.verb.isEmpty() ? record.text : record.verb);
        }
        return;
    }
    case StatementKind::Assignment:
        runAssignment(record);
        return;
    case StatementKind::Setting:
        // A setting without a handler does nothing.
        if (record.handler) record.handler(record, context_);
        return;
    case StatementKind::PropertyAssignment:
        // A left side that names no object property is a variable.
        if (objects && objects->writeProperty(record.verb, record.object)) return;
        language::AssignVariable(context_, record.verb, language::ResolveValue(context_, record.object));
        return;
    case StatementKind::Condition:
        interpreter::RunCondition(record, context_);
        return;
    case StatementKind::MultiSentence:
        runMultipleSentences(record.text);
        return;
    case StatementKind::ProcedureHeader:
    case StatementKind::ProcedureEnd:
    case StatementKind::Label:
        return;
    case StatementKind::ProcedureCall:
        // A call without arguments uses the statement text as the procedure name; with arguments
        // the verb names the procedure and the text carries the arguments.
        interpreter::CallOriginal(context_, record.text, QString(), interpreter::ProcedureCallMode::Command, &record);
        return;
    case StatementKind::ProcedureCallWithArgs:
        interpreter::CallOriginal(context_, record.verb, record.text, interpreter::ProcedureCallMode::Command, &record);
        return;
    }
}

namespace {

// What an assignment's text decides: the parsed value and, for a plain
// variable name, its lookup key.
struct AssignmentCache : language::StatementCache {
    // The parsed right side comes from valueCache, looked up by the right side's text.
    std::shared_ptr<const language::ParsedValue> value;
    QString key;
    bool plainName = false;
    // S＝S＆… : the value is the variable itself joined with something.
    bool appendsToItself = false;
};

// A literal part of a value: evaluating it reads no variable.
bool isLiteral(const language::ParsedValue& part)
{
    return part.form == language::ParsedValue::Form::AsWritten;
}

}  // namespace

// The cache is built on the statement's first run and kept on it, so a statement inside a loop
// parses its value only once. A cache of another type is replaced.
void Engine::runAssignment(StatementRecord& record)
{
    auto* cache = dynamic_cast<AssignmentCache*>(record.cache.get());
    if (!cache) {
        auto made = std::make_shared<AssignmentCache>();
        made->value = valueCache.get(record.object);
        // A left side with a full-width or ASCII opening bracket, such as 配列(1), is not a plain
        // name and goes through AssignVariable.
        made->plainName = !record.verb.contains(u'（') && !record.verb.contains(u'(') && !record.verb.isEmpty();
        made->key = language::VariableTable::keyOf(record.verb);
        const language::ParsedValue& value = *made->value;
        // S＝S＆「x」 qualifies because it is a join whose left part is the unbracketed name S itself;
        // S＝「x」＆S does not qualify.
        made->appendsToItself = made->plainName && value.form == language::ParsedValue::Form::Join
                                && value.leftParsed->form == language::ParsedValue::Form::Name
                                && !value.leftParsed->bracketed && value.leftParsed->nameKey == made->key;
        cache = made.get();
        record.cache = std::move(made);
    }
    const std::shared_ptr<const language::ParsedValue> value = cache->value;
    // When appendInPlace declines, the statement falls through to a full evaluation.
    if (cache->appendsToItself && appendInPlace(*cache->value, cache->key)) return;
    // A＝1＋2 stores 3 as a number on A, not only as text.
    if (cache->plainName && value->form == language::ParsedValue::Form::Arithmetic) {
        // A computed number keeps its number beside its text.
        const double number = language::EvaluateParsedArithmetic(context_, *value);
        language::ObtainVariableByKey(*this, cache->key, record.verb).setNumber(number);
        return;
    }
    QString resolved = language::ResolveParsed(context_, *value);
    if (!cache->plainName) {
        language::AssignVariable(context_, record.verb, resolved);
        return;
    }
    language::ObtainVariableByKey(*this, cache->key, record.verb).setValue(std::move(resolved));
}

// S＝S＆「x」 appends to S's own storage instead of copying S every time, so
// building a text piece by piece costs time in proportion to its length.
// Only when the appended part cannot see S: a literal, or another variable.
bool Engine::appendInPlace(const language::ParsedValue& value, const QString& key)
{
    const language::ParsedValue& right = *value.rightParsed;
    // S＝S＆S is excluded because the right part is S itself, and so is a right-hand name with no
    // variable behind it.
    const bool rightIsOtherVariable = right.form == language::ParsedValue::Form::Name && !right.bracketed
                                      && right.nameKey != key
                                      && language::FindVariableByKey(*this, right.nameKey);
    if (!isLiteral(right) && !rightIsOtherVariable) return false;
    language::Variable* target = language::FindVariableByKey(*this, key);
    // When S does not exist yet, the normal path below assigns it.
    if (!target) return false;
    const QString appended = language::ResolveParsed(context_, right);
    target->append(appended);
    return true;
}

void Engine::runMultipleSentences(const QString& text)
{
    QString remaining = text;
    while (true) {
        // stop is a 1-based position, and 0 when no 。 is found. For A。B it is 2, so A runs now and
        // B is left for the next pass.
        const int stop = language::FindLastOutsideBrackets(remaining, u"。");
        if (stop == 0) {
            RunComnd(remaining);
            return;
        }
        const QString before = remaining.left(stop - 1);
        // A condition among the sentences makes the whole line a no-op.
        if (before.contains(u"なら")) return;
        RunComnd(before);
        remaining = remaining.mid(stop);
        // A stop, or an exit from the procedure, abandons the remaining sentences.
        if (StopFlag || ExitProcedureFlag) return;
    }
}

void Engine::reportRunawayNesting()
{
    // The message names NestingLimit, and the throw unwinds to the outermost RunStatements.
    interpreter::ReportMessage(*this,
                               QStringLiteral("手順の呼び出しが深すぎます（%1段まで）。\\n手順が終わらずに自分を呼び続けていないか確認してください。")
                                   .arg(NestingLimit),
                               RunawayNestingMessage, platform::IconError);
    throw RunawayNesting();
}

void Engine::InitialiseRun()
{
    // Resets what a run may have left behind: the title, the settings, error handling back to
    // Show, procedures, variables, constant scope and position. The random generator is then
    // seeded from the current time in milliseconds.
    windowTitle = QStringLiteral("Qozita");
    settings.resetForRun();
    errorState.ErrorMode = interpreter::ErrorModes::Show;
    errorState.text.clear();
    errorState.number = 0;
    errorState.line = 0;
    ProcedureTable.clear();
    language::ClearVariables(context_);
    constantScope = nullptr;
    CurrentLine = 0;
    CurrentProgram = 0;
    StopFlag = false;
    EngineState = EngineStates::Running;
    random.seed(quint32(QDateTime::currentMSecsSinceEpoch()));
}

void Engine::EndRun()
{
    // Menus, media devices and inter-program messaging are released by their
    // subsystems; windows close when the process ends or the next run starts.
}

}  // namespace qoz::engine
