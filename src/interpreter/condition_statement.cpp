#include "interpreter/control_structures.h"

#include "interpreter/block_walking.h"
#include "interpreter/conditions.h"
#include "interpreter/engine.h"
#include "interpreter/handler_failure.h"
#include "interpreter/message_reporting.h"
#include "language/source_preparation.h"
#include "platform/message_box_style.h"

#include <optional>

namespace qoz::interpreter {

using runtime::Message;

using language::StatementKind;
using language::StatementList;
using language::StatementRecord;

namespace {

struct ComparisonWord {
    QStringView word;
    int code;
    bool anyOf;
};

constexpr ComparisonWord ComparisonWords[] = {
    {u"", 0, false},
    {u"より上", 2, false},
    {u"より下", 3, false},
    {u"以上", 4, false},
    {u"以下", 5, false},
    {u"のどれか", 0, true},
    {u"でない", 0, false},
};

}  // namespace

namespace {

// What a もし line's text decides: its condition, comparison and parts. The
// parts are classified once and their records kept, like any other line.
struct ConditionLine {
    // What is wrong with a malformed line.
    std::optional<runtime::Message> error;
    std::shared_ptr<const CompoundCondition> condition;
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
        line->error = runtime::Message::IfSyntax;
        return line;
    }
    const qsizetype space = nara > 0 ? text.lastIndexOf(u' ', nara - 1) : -1;
    if (space < 0) {
        line->error = runtime::Message::MissingSpace;
        return line;
    }
    const QString condition = text.left(space);
    const QString word = text.mid(space + 1, nara - space - 1);
    const ComparisonWord* comparison = nullptr;
    for (const ComparisonWord& w : ComparisonWords)
        if (word == w.word) comparison = &w;
    if (!comparison) {
        line->error = runtime::Message::IfSyntax;
        return line;
    }
    line->code = comparison->code;
    line->anyOf = comparison->anyOf;
    line->condition = ParseCompoundCondition(condition, line->code);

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

// Where the lines of a block form begin: the line after the header, and the
// block's depth (the header's own when the next line has it, else one more).
struct BlockStart {
    int first = 0;
    int depth = 0;
};

// The block of the もし line at CurrentLine; none when the line is the last
// one (a block without lines).
std::optional<BlockStart> blockStartAt(Engine& engine)
{
    const language::ProgramEntry& entry = engine.currentEntry();
    const int header = engine.flow.CurrentLine;
    const int last = int(entry.statements->size()) - 1;
    if (header < 0 || header >= last || header >= entry.ifDepth.size()) return std::nullopt;
    const int depth = entry.ifDepth[header + 1] == entry.ifDepth[header] ? entry.ifDepth[header]
                                                                         : entry.ifDepth[header] + 1;
    return BlockStart{header + 1, depth};
}

// An unterminated block is named at the line that opened it: the lines it
// ran may have moved the run anywhere, even past the last line.
void reportMissingEnd(Engine& engine, int opening, int last)
{
    engine.flow.CurrentLine = opening;
    ReportError(engine, Message::MissingIfEnd, platform::IconWarning);
    // Nothing more of the unterminated block runs.
    engine.flow.CurrentLine = last;
    engine.flow.JumpFlag = true;
}

// Continues after the もし終わり of the block of depth `depth`, from the line
// `b` where its walk stopped; `last` is the block's last possible line.
void continueAfterBlock(Engine& engine, const QVector<qint32>& depths, int b, int last, int depth)
{
    while (b <= last && depths[b] + 1 != depth) ++b;
    engine.flow.CurrentLine = qMin(b, last + 1) - 1;
    engine.flow.JumpFlag = true;
}

// Moves past a block none of whose lines may run, up to its もし終わり.
void passOverIfBlock(Engine& engine, const BlockStart& block, int opening)
{
    const language::ProgramEntry& entry = engine.currentEntry();
    const StatementList& statements = *entry.statements;
    const QVector<qint32>& depths = entry.ifDepth;
    const int last = qMin(int(statements.size()), int(depths.size())) - 1;
    int b = block.first;
    for (;; ++b) {
        if (b > last) return reportMissingEnd(engine, opening, last);
        if (depths[b] == block.depth && statements[size_t(b)].text == u"もし終わり") break;
    }
    continueAfterBlock(engine, depths, b, last, block.depth);
}

// Runs a もし line, or a 他でもし line of the block opened at `opening`.
void runCondition(StatementRecord& record, HandlerContext& context, int opening)
{
    Engine& engine = EngineOf(context);
    // Held by pointer: a 他でもし branch may replace the entry while this
    // line's parts run.
    std::shared_ptr<const ConditionLine> line = record.memo.share<ConditionLine>();
    if (!line) {
        line = parseConditionLine(record, engine);
        record.memo.put(line);
    }
    if (line->error) {
        ReportError(engine, *line->error, platform::IconWarning);
        return;
    }

    bool result = false;
    try {
        result = EvaluateCompoundCondition(context, *line->condition, line->anyOf);
    } catch (const HandlerFailure& failure) {
        // A condition that cannot be decided runs neither branch; the run
        // goes on after the block, never inside it.
        ReportHandlerFailure(engine, failure);
        if (line->blockForm)
            if (const std::optional<BlockStart> block = blockStartAt(engine)) passOverIfBlock(engine, *block, opening);
        return;
    }

    if (!line->blockForm) {
        // Held by pointer: a part runs with its own record, which stays
        // alive even if the line is prepared again meanwhile.
        const std::shared_ptr<StatementRecord> part = result ? line->thenPart : line->elsePart;
        if (part) engine.ExecuteStatement(*part);
        return;
    }

    if (line->inverted) result = !result;
    if (const std::optional<BlockStart> block = blockStartAt(engine))
        RunIfBlock(context, result, block->first, block->depth, opening);
}

}  // namespace

void RunCondition(StatementRecord& record, HandlerContext& context)
{
    runCondition(record, context, EngineOf(context).flow.CurrentLine);
}

void RunIfBlock(HandlerContext& context, bool conditionResult, int first, int depth, int opening)
{
    Engine& engine = EngineOf(context);
    language::ProgramEntry& entry = engine.currentEntry();
    const std::shared_ptr<StatementList> statements = entry.statements;
    const QVector<qint32> depths = entry.ifDepth;
    const int last = qMin(int(statements->size()), int(depths.size())) - 1;

    bool taken = conditionResult;
    int b = first;
    for (;; ++b) {
        if (b > last) return reportMissingEnd(engine, opening, last);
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
                    engine.flow.CurrentLine = b;
                    StatementRecord branch = record;
                    branch.object = text.mid(4);
                    runCondition(branch, context, opening);
                    // Keep what the branch's text decided for the next time.
                    (*statements)[size_t(b)].memo.put(branch.memo.share<ConditionLine>());
                    if (engine.flow.JumpFlag) {
                        // The branch ran as a block of its own and has moved
                        // past もし終わり already.
                        engine.flow.JumpFlag = true;
                        return;
                    }
                }
                break;
            }
            if (taken) b = runLine(engine, *statements, b);
        } else if (depths[b] > depth) {
            if (taken) b = runLine(engine, *statements, b);
        }
        if (engine.flow.StopFlag || engine.flow.leaving()) break;
    }

    if (engine.flow.StopFlag) return;
    engine.flow.ExitIfFlag = false;
    continueAfterBlock(engine, depths, b, last, depth);
}

}  // namespace qoz::interpreter
