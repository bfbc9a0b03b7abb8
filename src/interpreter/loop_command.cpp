#include "interpreter/control_structures.h"

#include "interpreter/block_walking.h"
#include "interpreter/engine.h"
#include "interpreter/handler_failure.h"
#include "interpreter/message_reporting.h"
#include "interpreter/value_resolver.h"
#include "interpreter/variable_keys.h"
#include "interpreter/variables.h"
#include "language/number_text.h"
#include "language/particles.h"
#include "language/source_preparation.h"
#include "language/text_helpers.h"
#include "platform/message_box_style.h"

namespace qoz::interpreter {

using runtime::Message;

using language::StatementKind;
using language::StatementList;
using language::StatementRecord;

namespace {

// Whether a line ends a block loop (繰り返し終わり); asked of every line of a
// loop body on every pass.
struct LoopEndMark {
    bool endsLoop = false;
};

bool isLoopEnd(StatementRecord& record)
{
    if (record.kind != StatementKind::Command) return false;
    return record.memo
        .obtain<LoopEndMark>(
            [&record] { return LoopEndMark{record.verb.contains(u"終わり") && record.verb.contains(u"繰り返")}; })
        .endsLoop;
}

bool opensBlockLoop(const StatementRecord& record)
{
    return record.kind == StatementKind::Command && record.object.isEmpty() && record.verb.contains(u"繰り返")
           && !record.verb.contains(u"終わり") && !record.verb.contains(u"抜け");
}

// The counter of a loop: a variable the program names, or a hidden one for a
// loop with a bound and no variable. With a bound the counter moves towards
// it by one a pass, and the loop ends once the next value would pass it, so a
// body that moves the counter itself cannot carry it past the end for ever.
struct LoopCounter {
    QString name;
    QString key;  // the name folded once for the lookups of every pass
    bool untilMode = false;
    bool countsDown = false;  // the start lay above the bound
    double bound = 0;
    double hidden = 0;

    // Steps the counter; true when the loop must stop.
    bool step(HandlerContext& context)
    {
        language::Variable* variable = nullptr;
        double value = hidden;
        if (!name.isEmpty()) {
            Engine& engine = EngineOf(context);
            variable = FindVariableByKey(engine, key);
            if (!variable) variable = &ObtainVariableByKey(engine, key, name);
            value = variable->number();
        } else if (!untilMode) {
            return false;
        }
        const double next = countsDown ? value - 1 : value + 1;
        if (variable)
            variable->setNumber(next);
        else
            hidden = next;
        if (!untilMode) return false;
        if (countsDown ? next < bound : next > bound) return true;
        if (next == value) {
            // Beyond the whole numbers a real holds exactly, one step is no
            // step at all: the bound can never be reached.
            ReportError(EngineOf(context), Message::NumericOverflow, platform::IconWarning);
            return true;
        }
        return false;
    }
};

enum class PassEnd { EndLine, ProcedureEnd, Stopped, Missing };

// One pass over a block body; `end` receives the index where it stopped.
PassEnd runPass(Engine& engine, StatementList& statements, int loopLine, int& end)
{
    const int last = int(statements.size()) - 1;
    for (int n = loopLine + 1;; ++n) {
        if (n > last) {
            end = last;
            return PassEnd::Missing;
        }
        engine.flow.CurrentLine = n;
        StatementRecord& record = statements[size_t(n)];
        if (isLoopEnd(record)) {
            end = n;
            // Each pass ends on the end line: a debugger may stop there.
            return engine.beforeLine() ? PassEnd::EndLine : PassEnd::Stopped;
        }
        if (record.kind == StatementKind::ProcedureEnd || record.kind == StatementKind::ProcedureHeader) {
            end = n;
            return PassEnd::ProcedureEnd;
        }
        if (engine.flow.StopFlag) {
            end = n;
            return PassEnd::Stopped;
        }
        if (engine.flow.ExitProcedureFlag || engine.flow.ExitLoopFlag) continue;
        n = runLine(engine, statements, n);
    }
}

// The end line of a block loop that runs no pass, found by nesting.
int findLoopEnd(StatementList& statements, int loopLine)
{
    const int last = int(statements.size()) - 1;
    int level = 0;
    for (int n = loopLine + 1; n <= last; ++n) {
        StatementRecord& record = statements[size_t(n)];
        if (isLoopEnd(record)) {
            if (level == 0) return n;
            --level;
        } else if (opensBlockLoop(record)) {
            ++level;
        } else if (record.kind == StatementKind::ProcedureEnd || record.kind == StatementKind::ProcedureHeader) {
            return n - 1;
        }
    }
    return last;
}

void runInlineBody(HandlerContext& context, const QString& object, bool endless, qint32 count, LoopCounter& counter)
{
    Engine& engine = EngineOf(context);
    const qsizetype open = object.indexOf(u'「');
    const qsizetype close = object.lastIndexOf(u'」');
    if (open < 0 || close <= open) {
        ReportError(engine, Message::MissingQuotes, platform::IconWarning);
        return;
    }
    const QString body = object.mid(open + 1, close - open - 1);
    std::vector<StatementRecord> records;
    const int stop = language::FindLastOutsideBrackets(body, u"。");
    if (stop > 0) {
        const QString before = body.left(stop - 1);
        if (before.contains(u"なら")) return;
        records.push_back(language::ClassifyStatement(before, engine.preparationServices()));
        records.push_back(language::ClassifyStatement(body.mid(stop), engine.preparationServices()));
    } else {
        records.push_back(language::ClassifyStatement(body, engine.preparationServices()));
    }

    auto runBody = [&]() {
        for (StatementRecord& record : records) engine.ExecuteStatement(record);
        // The passes of a loop on one line are no lines of their own.
        engine.pausePoint();
    };
    auto mustStop = [&engine]() {
        return engine.flow.StopFlag || engine.flow.ExitProcedureFlag || engine.flow.ExitLoopFlag;
    };
    if (endless) {
        while (true) {
            runBody();
            engine.processEventsFromLoop();
            if (mustStop() || counter.step(context)) return;
        }
    }
    for (qint32 k = 1; k <= count; ++k) {
        runBody();
        if (mustStop()) return;
        counter.step(context);
    }
}

void runBlockBody(HandlerContext& context, bool endless, qint32 count, LoopCounter& counter)
{
    Engine& engine = EngineOf(context);
    const int loopLine = engine.flow.CurrentLine;
    const std::shared_ptr<StatementList> statements = engine.currentEntry().statements;
    if (loopLine < 0 || size_t(loopLine) >= statements->size()) return;

    int end = loopLine;
    if (!endless && count <= 0) {
        end = findLoopEnd(*statements, loopLine);
    } else {
        for (qint32 k = 1; endless || k <= count; ++k) {
            const PassEnd passEnd = runPass(engine, *statements, loopLine, end);
            if (passEnd == PassEnd::Missing) {
                reportStructureError(engine);
                break;
            }
            if (engine.flow.StopFlag || engine.flow.ExitProcedureFlag || engine.flow.ExitLoopFlag
                || passEnd != PassEnd::EndLine)
                break;
            if (endless) engine.processEventsFromLoop();
            if (counter.step(context)) break;
        }
    }
    if (!engine.flow.StopFlag) {
        engine.flow.CurrentLine = end;
        engine.flow.JumpFlag = true;
    }
}

// What a 繰り返 statement's text decides: its particles and counter.
struct LoopShape {
    bool endless = false;
    QString times;
    QString until;
    QString from;
    QString counterName;
    QString counterKey;
    QString object;
    QString verb;
};

LoopShape loopShapeOf(const StatementRecord& record)
{
    LoopShape shape;
    StatementRecord copy = record;
    if (copy.text.startsWith(u"永遠に")) {
        shape.endless = true;
        copy.text = copy.text.mid(3);
        copy.workText = copy.workText.mid(3);
    }
    QString times = QStringLiteral("回");
    QString target = QStringLiteral("に");
    QString until = QStringLiteral("まで");
    QString from = QStringLiteral("から");
    language::QueryParticles(copy, {&times, &target, &until, &from});
    shape.times = times;
    shape.until = until;
    shape.from = from;
    shape.counterName = copy.target;
    if (target == u"永遠") {
        shape.endless = true;
        shape.counterName.clear();
    }
    if (copy.target.startsWith(u"永遠")) {
        shape.endless = true;
        shape.counterName = copy.target.mid(2);
        if (shape.counterName.startsWith(u'、')) shape.counterName.remove(0, 1);
    }
    shape.counterKey = language::VariableTable::keyOf(shape.counterName);
    shape.object = copy.object;
    shape.verb = copy.verb;
    return shape;
}

// Evaluates what a loop's text names (count, bound, start) and sets the
// counter up; false when the loop must not run (after reporting why).
bool prepareLoop(HandlerContext& context, const LoopShape& shape, bool& endless, qint32& count, LoopCounter& counter)
{
    Engine& engine = EngineOf(context);
    counter.name = shape.counterName;
    counter.key = shape.counterKey;
    count = shape.times.isEmpty() ? 0 : roundedNumber(context, shape.times);
    if (!endless && shape.times.isEmpty() && shape.until.isEmpty()) {
        if (shape.verb.contains(u"終わり"))
            reportStructureError(engine);
        else
            ReportError(engine, Message::CommandArgumentsMissing, platform::IconWarning);
        return false;
    }
    if (!shape.until.isEmpty()) {
        counter.untilMode = true;
        counter.bound = roundedNumber(context, shape.until);
        endless = true;
    }
    // A counted loop without a counter variable needs no start.
    if (counter.name.isEmpty() && !counter.untilMode) return true;
    double start = 0;
    if (!shape.from.isEmpty()) {
        start = ToNumber(context, shape.from);
    } else if (!counter.name.isEmpty()) {
        QString current;
        ReadVariable(context, counter.name, QString(), current);
        start = language::TextToNumber(current);
    }
    counter.countsDown = counter.untilMode && start > counter.bound;
    counter.hidden = start;
    if (!counter.name.isEmpty()) AssignVariable(context, counter.name, language::FormatNumber(start));
    return true;
}

// A block loop that runs no pass continues after its end line.
void passOverBlockBody(Engine& engine)
{
    const int loopLine = engine.flow.CurrentLine;
    const std::shared_ptr<StatementList> statements = engine.currentEntry().statements;
    if (loopLine < 0 || size_t(loopLine) >= statements->size()) return;
    engine.flow.CurrentLine = findLoopEnd(*statements, loopLine);
    engine.flow.JumpFlag = true;
}

void repeat(StatementRecord& record, HandlerContext& context)
{
    Engine& engine = EngineOf(context);
    engine.flow.ExitProcedureFlag = false;
    engine.flow.ExitLoopFlag = false;

    const std::shared_ptr<const LoopShape> shape = record.memo.obtainShared<LoopShape>(
        [&] { return loopShapeOf(record); });
    bool endless = shape->endless;
    qint32 count = 0;
    LoopCounter counter;
    try {
        if (!prepareLoop(context, *shape, endless, count, counter)) {
            engine.flow.ExitLoopFlag = false;
            return;
        }
    } catch (const HandlerFailure& failure) {
        // A count or bound that cannot be had fails the statement; its body
        // is not run as lines of their own.
        ReportHandlerFailure(engine, failure);
        if (shape->object.isEmpty()) passOverBlockBody(engine);
        engine.flow.ExitLoopFlag = false;
        return;
    }

    if (!shape->object.isEmpty())
        runInlineBody(context, shape->object, endless, count, counter);
    else
        runBlockBody(context, endless, count, counter);
    engine.flow.ExitLoopFlag = false;
}

}  // namespace

void registerLoopCommand(HandlerBindings& bindings)
{
    static constexpr CommandRow Commands[] = {
        {u"繰り返", &repeat},
    };
    bindings.add(Commands);
}

}  // namespace qoz::interpreter
