#include "interpreter/control_structures.h"

#include "engine/engine.h"
#include "engine/packed_program.h"
#include "engine/protection.h"
#include "interpreter/messages.h"
#include "language/conditions.h"
#include "language/number_text.h"
#include "language/particles.h"
#include "language/source_preparation.h"
#include "language/text_helpers.h"
#include "language/value_parser.h"
#include "language/value_resolver.h"
#include "language/variables.h"
#include "platform/message_box_style.h"

#include <cmath>

namespace qoz::interpreter {

using engine::Engine;
using engine::HandlerContext;
using language::StatementKind;
using language::StatementList;
using language::StatementRecord;

namespace {

constexpr int StructureMessage = 91;

void reportStructureError(Engine& engine)
{
    ReportMessage(engine, QStringLiteral("「もし」または「繰り返せ」の文法が正しくありません。"), StructureMessage,
                  platform::IconWarning);
}

bool anyExitFlag(const Engine& engine)
{
    return engine.ExitProcedureFlag || engine.ExitLoopFlag || engine.ExitIfFlag;
}

// Runs line `index` of the current program and follows a jump it makes.
// Returns the index to continue after.
int runLine(Engine& engine, StatementList& statements, int index)
{
    engine.CurrentLine = index;
    engine.ExecuteStatement(statements[size_t(index)]);
    if (engine.JumpFlag) {
        engine.JumpFlag = false;
        return engine.CurrentLine;
    }
    return index;
}

qint32 roundedNumber(HandlerContext& context, const QString& text)
{
    qint32 value = 0;
    language::ToInt32(language::ToNumber(context, text), value);
    return value;
}

// ---- もし ---------------------------------------------------------------

struct ComparisonWord {
    QStringView word;
    int code;
    bool anyOf;
};

constexpr ComparisonWord ComparisonWords[] = {
    {u"", 0, false},       {u"より上", 2, false}, {u"より下", 3, false}, {u"以上", 4, false},
    {u"以下", 5, false},   {u"のどれか", 0, true}, {u"でない", 0, false},
};

}  // namespace

namespace {

// What a もし line's text decides: its condition, comparison and parts. The
// parts are classified once and their records kept, like any other line.
struct ConditionLine : language::StatementCache {
    int error = 0;  // 2 or 7 when the line is malformed
    QString condition;
    int code = 0;
    bool anyOf = false;
    bool blockForm = false;
    bool inverted = false;  // a block form written with でないなら
    std::shared_ptr<StatementRecord> thenPart;
    std::shared_ptr<StatementRecord> elsePart;
};

std::shared_ptr<ConditionLine> parseConditionLine(const StatementRecord& record, Engine& engine)
{
    auto line = std::make_shared<ConditionLine>();
    QString text = record.object;
    text.replace(u'　', u' ');

    const qsizetype nara = text.indexOf(u"なら");
    if (nara < 0) {
        line->error = 2;
        return line;
    }
    const qsizetype space = nara > 0 ? text.lastIndexOf(u' ', nara - 1) : -1;
    if (space < 0) {
        line->error = 7;
        return line;
    }
    line->condition = text.left(space);
    const QString word = text.mid(space + 1, nara - space - 1);
    const ComparisonWord* comparison = nullptr;
    for (const ComparisonWord& w : ComparisonWords)
        if (word == w.word) comparison = &w;
    if (!comparison) {
        line->error = 2;
        return line;
    }
    line->code = comparison->code;
    line->anyOf = comparison->anyOf;

    const QString after = text.mid(nara + 2);
    QString thenPart;
    QString elsePart;
    if (word == u"でない") {
        // The "なら" found ends "でないなら": only an else part.
        elsePart = after.mid(1);
        line->blockForm = after.isEmpty();
    } else if (after.isEmpty()) {
        line->blockForm = true;
    } else if (const qsizetype otherwise = after.indexOf(u"でないなら"); otherwise >= 0) {
        thenPart = after.mid(1, qMax<qsizetype>(0, otherwise - 2));
        elsePart = after.mid(otherwise + 5 + 1);
    } else {
        thenPart = after.mid(1);
    }
    line->inverted = record.text.contains(u"でないなら");
    const language::PreparationServices& services = engine.preparationServices();
    if (!thenPart.isEmpty())
        line->thenPart = std::make_shared<StatementRecord>(language::ClassifyStatement(thenPart, services));
    if (!elsePart.isEmpty())
        line->elsePart = std::make_shared<StatementRecord>(language::ClassifyStatement(elsePart, services));
    return line;
}

}  // namespace

void RunCondition(StatementRecord& record, HandlerContext& context)
{
    Engine& engine = *context.engine;
    std::shared_ptr<ConditionLine> line = std::dynamic_pointer_cast<ConditionLine>(record.cache);
    if (!line) {
        line = parseConditionLine(record, engine);
        record.cache = line;
    }
    if (line->error != 0) {
        ReportError(engine, line->error, platform::IconWarning);
        return;
    }

    bool result = language::EvaluateCompoundCondition(context, line->condition, line->code, line->anyOf);
    engine.ConditionResult = result;

    if (!line->blockForm) {
        // Held by pointer: a part runs with its own record, which stays
        // alive even if the line is prepared again meanwhile.
        const std::shared_ptr<StatementRecord> part = result ? line->thenPart : line->elsePart;
        if (part) engine.ExecuteStatement(*part);
        return;
    }

    if (line->inverted) result = !result;
    language::ProgramEntry& entry = engine.currentEntry();
    const int header = engine.CurrentLine;
    const int last = int(entry.statements->size()) - 1;
    // A もし…なら on the last line has no lines: an empty block.
    if (header < 0 || header >= last || header >= entry.ifDepth.size()) return;
    const int depth = entry.ifDepth[header + 1] == entry.ifDepth[header] ? entry.ifDepth[header] : entry.ifDepth[header] + 1;
    RunIfBlock(context, result, header + 1, depth);
}

void RunIfBlock(HandlerContext& context, bool conditionResult, int first, int depth)
{
    Engine& engine = *context.engine;
    language::ProgramEntry& entry = engine.currentEntry();
    const std::shared_ptr<StatementList> statements = entry.statements;
    const QVector<qint16> depths = entry.ifDepth;
    const int last = qMin(int(statements->size()), int(depths.size())) - 1;

    bool taken = conditionResult;
    int b = first;
    for (;; ++b) {
        if (b > last) {
            ReportError(engine, 24, platform::IconWarning);
            // Nothing more of the unterminated block runs.
            engine.CurrentLine = last;
            engine.JumpFlag = true;
            return;
        }
        const StatementRecord& record = (*statements)[size_t(b)];
        const QString& text = record.text;
        if (depths[b] == depth) {
            if (text == u"もし終わり") break;
            if (text == u"他なら" || text == u"でないなら") {
                if (taken) break;
                taken = true;
                continue;
            }
            if (text.startsWith(u"他でもし")) {
                if (!taken) {
                    engine.CurrentLine = b;
                    StatementRecord branch = record;
                    branch.object = text.mid(4);
                    RunCondition(branch, context);
                    // Keep what the branch's text decided for the next time.
                    (*statements)[size_t(b)].cache = branch.cache;
                    if (engine.JumpFlag) {
                        // The branch ran as a block of its own and has moved
                        // past もし終わり already.
                        engine.JumpFlag = true;
                        return;
                    }
                }
                break;
            }
            if (taken) b = runLine(engine, *statements, b);
        } else if (depths[b] > depth) {
            if (taken) b = runLine(engine, *statements, b);
        }
        if (engine.StopFlag || anyExitFlag(engine)) break;
    }

    if (engine.StopFlag) return;
    engine.ExitIfFlag = false;
    // Continue after the block's もし終わり.
    while (b <= last && depths[b] + 1 != depth) ++b;
    engine.CurrentLine = qMin(b, last + 1) - 1;
    engine.JumpFlag = true;
}

namespace {

// ---- 繰り返 ---------------------------------------------------------------

bool isLoopEnd(const StatementRecord& record)
{
    if (record.loopEnd < 0) {
        record.loopEnd = record.kind == StatementKind::Command && record.verb.contains(u"終わり")
                         && record.verb.contains(u"繰り返");
    }
    return record.loopEnd == 1;
}

bool opensBlockLoop(const StatementRecord& record)
{
    return record.kind == StatementKind::Command && record.object.isEmpty() && record.verb.contains(u"繰り返")
           && !record.verb.contains(u"終わり") && !record.verb.contains(u"抜け");
}

struct LoopCounter {
    QString name;
    QString key;  // the name folded once for the lookups of every pass
    bool untilMode = false;
    qint32 bound = 0;

    // Steps the counter; true when the loop must stop.
    bool step(HandlerContext& context) const
    {
        if (name.isEmpty()) return false;
        Engine& engine = *context.engine;
        language::Variable* variable = engine.localVariables ? engine.localVariables->findKey(key) : nullptr;
        if (!variable) variable = engine.globalVariables.findKey(key);
        if (!variable) {
            language::StoreVariable(context, name, QStringLiteral("1"));
            return untilMode && bound == 0;
        }
        const double v = variable->number();
        variable->setNumber(v + 1);
        return untilMode && v == bound;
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
        engine.CurrentLine = n;
        const StatementRecord& record = statements[size_t(n)];
        if (isLoopEnd(record)) {
            end = n;
            return PassEnd::EndLine;
        }
        if (record.kind == StatementKind::ProcedureEnd || record.kind == StatementKind::ProcedureHeader) {
            end = n;
            return PassEnd::ProcedureEnd;
        }
        if (engine.StopFlag) {
            end = n;
            return PassEnd::Stopped;
        }
        if (engine.ExitProcedureFlag || engine.ExitLoopFlag) continue;
        n = runLine(engine, statements, n);
    }
}

// The end line of a block loop that runs no pass, found by nesting.
int findLoopEnd(const StatementList& statements, int loopLine)
{
    const int last = int(statements.size()) - 1;
    int level = 0;
    for (int n = loopLine + 1; n <= last; ++n) {
        const StatementRecord& record = statements[size_t(n)];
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

void runInlineBody(HandlerContext& context, const QString& object, bool endless, qint32 count, const LoopCounter& counter)
{
    Engine& engine = *context.engine;
    const qsizetype open = object.indexOf(u'「');
    const qsizetype close = object.lastIndexOf(u'」');
    if (open < 0 || close <= open) {
        ReportError(engine, 22, platform::IconWarning);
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
    };
    auto mustStop = [&engine]() { return engine.StopFlag || engine.ExitProcedureFlag || engine.ExitLoopFlag; };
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

void runBlockBody(HandlerContext& context, bool endless, qint32 count, const LoopCounter& counter)
{
    Engine& engine = *context.engine;
    const int loopLine = engine.CurrentLine;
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
            if (engine.StopFlag || engine.ExitProcedureFlag || engine.ExitLoopFlag || passEnd != PassEnd::EndLine)
                break;
            if (endless) engine.processEventsFromLoop();
            if (counter.step(context)) break;
        }
    }
    if (!engine.StopFlag) {
        engine.CurrentLine = end;
        engine.JumpFlag = true;
    }
}

// What a 繰り返 statement's text decides: its particles and counter.
struct LoopShape : language::StatementCache {
    bool endless = false;
    QString times;
    QString until;
    QString from;
    QString counterName;
    QString counterKey;
    QString object;
    QString verb;
};

std::shared_ptr<LoopShape> loopShape(StatementRecord& record)
{
    if (auto shape = std::dynamic_pointer_cast<LoopShape>(record.cache)) return shape;
    auto shape = std::make_shared<LoopShape>();
    StatementRecord copy = record;
    if (copy.text.startsWith(u"永遠に")) {
        shape->endless = true;
        copy.text = copy.text.mid(3);
        copy.workText = copy.workText.mid(3);
    }
    QString times = QStringLiteral("回");
    QString target = QStringLiteral("に");
    QString until = QStringLiteral("まで");
    QString from = QStringLiteral("から");
    language::QueryParticles(copy, {&times, &target, &until, &from});
    shape->times = times;
    shape->until = until;
    shape->from = from;
    shape->counterName = copy.target;
    if (target == u"永遠") {
        shape->endless = true;
        shape->counterName.clear();
    }
    if (copy.target.startsWith(u"永遠")) {
        shape->endless = true;
        shape->counterName = copy.target.mid(2);
        if (shape->counterName.startsWith(u'、')) shape->counterName.remove(0, 1);
    }
    shape->counterKey = language::VariableTable::keyOf(shape->counterName);
    shape->object = copy.object;
    shape->verb = copy.verb;
    record.cache = shape;
    return shape;
}

void repeat(StatementRecord& record, HandlerContext& context)
{
    Engine& engine = *context.engine;
    engine.ExitProcedureFlag = false;
    engine.ExitLoopFlag = false;

    const std::shared_ptr<LoopShape> shape = loopShape(record);
    bool endless = shape->endless;
    LoopCounter counter;
    counter.name = shape->counterName;
    counter.key = shape->counterKey;
    const qint32 count = shape->times.isEmpty() ? 0 : roundedNumber(context, shape->times);
    if (!endless && shape->times.isEmpty() && shape->until.isEmpty()) {
        if (shape->verb.contains(u"終わり"))
            reportStructureError(engine);
        else
            ReportError(engine, 35, platform::IconWarning);
        engine.ExitLoopFlag = false;
        return;
    }
    if (!shape->until.isEmpty()) {
        counter.untilMode = true;
        counter.bound = roundedNumber(context, shape->until);
        endless = true;
    }
    if (!counter.name.isEmpty()) {
        double start = 0;
        if (!shape->from.isEmpty()) {
            start = language::ToNumber(context, shape->from);
        } else {
            QString current;
            language::ReadVariable(context, counter.name, QString(), current);
            start = language::TextToNumber(current);
        }
        language::AssignVariable(context, counter.name, language::FormatNumber(start));
    }

    if (!shape->object.isEmpty())
        runInlineBody(context, shape->object, endless, count, counter);
    else
        runBlockBody(context, endless, count, counter);
    engine.ExitLoopFlag = false;
}

// ---- 分岐 -----------------------------------------------------------------

bool caseMatches(HandlerContext& context, const QString& caseText, const QString& value, bool numeric)
{
    QStringList items;
    if (language::FoldListSeparators(caseText).contains(u','))
        items = language::ValueListItems(caseText);
    else
        items = {caseText};
    const double number = numeric ? language::TextToNumber(value) : 0;
    for (const QString& item : items) {
        const QString itemValue = language::ResolveValue(context, item);
        if (numeric) {
            if (language::IsNumericText(itemValue) && language::TextToNumber(itemValue) == number) return true;
        } else if (itemValue == value) {
            return true;
        }
    }
    return false;
}

void branch(StatementRecord& record, HandlerContext& context)
{
    Engine& engine = *context.engine;
    const QString target = record.target;
    if (target.isEmpty()) {
        ReportError(engine, 40, platform::IconWarning, QStringLiteral("変数"));
        return;
    }
    const QString value = language::ResolveValue(context, target);
    const bool numeric = language::IsNumericText(value);
    const int start = engine.CurrentLine;
    const std::shared_ptr<StatementList> statements = engine.currentEntry().statements;
    const int last = int(statements->size()) - 1;

    auto missingEnd = [&](int at) {
        ReportError(engine, 42, platform::IconWarning);
        // Nothing more runs; the procedure or program then ends normally.
        engine.CurrentLine = at - 1;
        engine.JumpFlag = true;
    };

    // Find the matching case.
    int n = start + 1;
    int nesting = 0;
    int match = -1;
    for (;; ++n) {
        if (n > last) return missingEnd(last + 1);
        const QString& text = (*statements)[size_t(n)].text;
        if (text == u"分岐終わり") {
            if (nesting == 0) break;
            --nesting;
        } else if ((*statements)[size_t(n)].kind == StatementKind::ProcedureEnd) {
            return missingEnd(n);
        } else if (text == u"他の場合" && nesting == 0) {
            match = n;
            break;
        } else if (text.contains(u"について分岐")) {
            ++nesting;
        } else if (nesting == 0 && text.endsWith(u"の場合")) {
            if (caseMatches(context, text.left(text.size() - 3), value, numeric)) {
                match = n;
                break;
            }
        }
    }

    if (match >= 0) {
        // Run the case's lines up to the next case or the end.
        for (n = match + 1;; ++n) {
            if (n > last) return missingEnd(last + 1);
            const StatementRecord& line = (*statements)[size_t(n)];
            if (line.text.endsWith(u"の場合") || line.text == u"分岐終わり") break;
            if (line.kind == StatementKind::ProcedureEnd) return missingEnd(n);
            n = runLine(engine, *statements, n);
            if (engine.StopFlag) return;
            if (anyExitFlag(engine)) break;
        }
        // Pass over the other cases up to this switch's end.
        nesting = 0;
        for (;; ++n) {
            if (n > last) return missingEnd(last + 1);
            const StatementRecord& line = (*statements)[size_t(n)];
            if (line.text == u"分岐終わり") {
                if (nesting == 0) break;
                --nesting;
            } else if (line.kind == StatementKind::ProcedureEnd) {
                return missingEnd(n);
            } else if (line.text.contains(u"について分岐")) {
                ++nesting;
            }
        }
    }
    engine.CurrentLine = n;
    engine.JumpFlag = true;
}

// ---- 飛べ, 抜ける, 終了 -----------------------------------------------------

// Where a 飛べ statement's label stands in the statements it searched;
// statements never change once prepared.
struct JumpTarget : language::StatementCache {
    std::weak_ptr<StatementList> statements;
    int index = -1;
};

void jump(StatementRecord& record, HandlerContext& context)
{
    Engine& engine = *context.engine;
    const std::shared_ptr<StatementList> statements = engine.currentEntry().statements;
    auto target = std::dynamic_pointer_cast<JumpTarget>(record.cache);
    if (!target || target->statements.lock() != statements) {
        target = std::make_shared<JumpTarget>();
        target->statements = statements;
        QString label = record.target;
        if (!label.isEmpty() && !label.endsWith(u'：')) label += u'：';
        if (!label.isEmpty()) {
            for (size_t i = 0; i < statements->size(); ++i) {
                if ((*statements)[i].kind == StatementKind::Label && (*statements)[i].text == label) {
                    target->index = int(i);
                    break;
                }
            }
        }
        record.cache = target;
    }
    if (target->index >= 0) {
        engine.CurrentLine = target->index;
        engine.JumpFlag = true;
        return;
    }
    QString label = record.target;
    if (!label.isEmpty() && !label.endsWith(u'：')) label += u'：';
    ReportError(engine, 29, platform::IconWarning, label);
}

// What a 抜ける statement's text decides.
struct LeaveCache : language::StatementCache {
    QString what;
    std::shared_ptr<const language::ParsedValue> result;  // the "で" value, or none
};

void leave(StatementRecord& record, HandlerContext& context)
{
    Engine& engine = *context.engine;
    auto* cache = dynamic_cast<LeaveCache*>(record.cache.get());
    if (!cache) {
        QString from = QStringLiteral("から");
        QString with = QStringLiteral("で");
        language::QueryParticles(record, {&from, &with});
        auto made = std::make_shared<LeaveCache>();
        made->what = from.isEmpty() ? record.object : from;
        if (!with.isEmpty()) made->result = engine.valueCache.get(with);
        cache = made.get();
        record.cache = std::move(made);
    }
    // Keep the parsed value alive: the run of a user function may replace
    // this record's cache.
    const std::shared_ptr<const language::ParsedValue> result = cache->result;
    const QString what = cache->what;
    // The result is worked out before any flag is set: it may call the
    // program's own functions.
    if (result) engine.ResultRegister = language::ResolveParsed(context, *result);
    if (what == u"もし")
        engine.ExitIfFlag = true;
    else if (what == u"繰り返し")
        engine.ExitLoopFlag = true;
    else
        engine.ExitProcedureFlag = true;
}

void finish(StatementRecord& record, HandlerContext& context)
{
    Engine& engine = *context.engine;
    if (record.object.isEmpty()) {
        engine.StopFlag = true;
        return;
    }
    // Ending the whole session is protected; files a packed program
    // extracted are removed before it goes. Any other object does nothing.
    if (record.object != u"ウィンドウズ") return;
    if (!engine::ProtectionGate(context, engine::ProtectionCategories::System, record)) return;
    engine::RemoveExtractedFiles(engine);
    if (engine.session) engine.session->shutDown();
}

}  // namespace

void registerControlCommands(HandlerBindings& bindings)
{
    bindings.command(QStringLiteral("繰り返"), &repeat);
    bindings.command(QStringLiteral("分岐"), &branch);
    bindings.command(QStringLiteral("飛べ"), &jump);
    bindings.command(QStringLiteral("抜ける"), &leave);
    bindings.command(QStringLiteral("終了"), &finish);
}

}  // namespace qoz::interpreter
