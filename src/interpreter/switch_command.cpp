/*
 * Runs the 分岐 statement. The target's value is resolved once, then the following lines are scanned
 * for a matching case or 他の場合 at nesting 0, with nested switches counted by について分岐 and 分岐終わり. The
 * chosen case's lines run through runLine up to the next case or 分岐終わり, and the rest is passed
 * over. Execution resumes by setting CurrentLine to the 分岐終わり line with JumpFlag, so the line
 * after it runs next. A missing end, or a procedure's end reached first, is reported and ends the
 * structure.
 */
#include "interpreter/control_structures.h"

#include "interpreter/block_walking.h"
#include "interpreter/engine.h"
#include "interpreter/handler_failure.h"
#include "interpreter/message_reporting.h"
#include "interpreter/value_resolver.h"
#include "language/number_text.h"
#include "language/text_helpers.h"
#include "platform/message_box_style.h"

namespace qoz::interpreter {

using runtime::Message;

using language::StatementKind;
using language::StatementList;
using language::StatementRecord;

namespace {

bool caseMatches(HandlerContext& context, const QString& caseText, const QString& value, bool numeric)
{
    QStringList items;
    // A case holding a comma, after separators are folded, is a list of items, and any item may
    // match. Each item is resolved as a value.
    if (language::FoldListSeparators(caseText).contains(u','))
        items = ValueListItems(caseText);
    else
        items = {caseText};
    // When the switched value is numeric, items compare as numbers, so equal numbers written
    // differently match. A non-numeric item never matches then; otherwise the comparison is exact
    // text.
    const double number = numeric ? language::TextToNumber(value) : 0;
    for (const QString& item : items) {
        const QString itemValue = ResolveValue(context, item);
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
    Engine& engine = EngineOf(context);
    const QString target = record.target;
    // Without a target nothing is skipped; execution is not moved.
    if (target.isEmpty()) {
        ReportError(engine, Message::PleaseSpecify, platform::IconWarning, QStringLiteral("変数"));
        return;
    }
    // start is the 分岐 line itself.
    const int start = engine.flow.CurrentLine;
    const std::shared_ptr<StatementList> statements = engine.currentEntry().statements;
    const int last = int(statements->size()) - 1;

    auto missingEnd = [&](int at) {
        ReportError(engine, Message::MissingSwitchEnd, platform::IconWarning);
        // Nothing more runs; the procedure or program then ends normally.
        engine.flow.CurrentLine = at - 1;
        engine.flow.JumpFlag = true;
    };
    // Passes over the lines from `n` up to this switch's 分岐終わり; false
    // (after reporting) when there is none.
    auto passOverToEnd = [&](int& n) {
        for (int nesting = 0;; ++n) {
            if (n > last) {
                missingEnd(last + 1);
                return false;
            }
            const StatementRecord& line = (*statements)[size_t(n)];
            if (line.text == u"分岐終わり") {
                if (nesting == 0) return true;
                --nesting;
            } else if (line.kind == StatementKind::ProcedureEnd) {
                missingEnd(n);
                return false;
            } else if (line.text.contains(u"について分岐")) {
                ++nesting;
            }
        }
    };

    // Find the matching case.
    int n = start + 1;
    int match = -1;
    // ResolveValue on the target or on a case item may throw HandlerFailure.
    try {
        const QString value = ResolveValue(context, target);
        const bool numeric = language::IsNumericText(value);
        for (int nesting = 0;; ++n) {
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
                // The last three characters, の場合, are dropped: "1,2の場合" tests "1,2".
                if (caseMatches(context, text.left(text.size() - 3), value, numeric)) {
                    match = n;
                    break;
                }
            }
        }
    } catch (const HandlerFailure& failure) {
        // A value or case that cannot be had runs no case; the run goes on
        // after 分岐終わり, never inside the switch.
        ReportHandlerFailure(engine, failure);
        // The scan may have stopped anywhere, so the pass over starts again from the line after
        // 分岐.
        n = start + 1;
        if (!passOverToEnd(n)) return;
        engine.flow.CurrentLine = n;
        engine.flow.JumpFlag = true;
        return;
    }

    // Without a match, the scan broke at this switch's 分岐終わり, and n already points there.
    if (match >= 0) {
        // Run the case's lines up to the next case or the end.
        for (n = match + 1;; ++n) {
            if (n > last) return missingEnd(last + 1);
            const StatementRecord& line = (*statements)[size_t(n)];
            // 他の場合 also ends with の場合, so it ends the case too.
            if (line.text.endsWith(u"の場合") || line.text == u"分岐終わり") break;
            if (line.kind == StatementKind::ProcedureEnd) return missingEnd(n);
            // n takes runLine's returned index, and the loop goes on from the line after it.
            n = runLine(engine, *statements, n);
            // A stop returns without a jump.
            if (engine.flow.StopFlag) return;
            // 抜ける ends the case. The flag stays set for the structure that clears it, while the
            // remaining lines are passed over below.
            if (engine.flow.leaving()) break;
        }
        // Pass over the other cases up to this switch's end.
        if (!passOverToEnd(n)) return;
    }
    // The jump lands on 分岐終わり, so the line after it runs next.
    engine.flow.CurrentLine = n;
    engine.flow.JumpFlag = true;
}

}  // namespace

void registerSwitchCommand(HandlerBindings& bindings)
{
    // Binds the 分岐 command word to branch.
    static constexpr CommandRow Commands[] = {
        {u"分岐", &branch},
    };
    bindings.add(Commands);
}

}  // namespace qoz::interpreter
