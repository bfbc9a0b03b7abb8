#include "interpreter/quiet_evaluation.h"

#include "interpreter/conditions.h"
#include "interpreter/engine.h"
#include "interpreter/handler_failure.h"
#include "interpreter/message_reporting.h"
#include "interpreter/value_resolver.h"

namespace qoz::interpreter {

namespace {

// Runs `work` with the error routine in its "hand on to no procedure" mode,
// which notes a message without showing or counting it; the note is read and
// everything the work could leave behind is put back.
template <typename Work>
QuietOutcome quietly(Engine& engine, Work work)
{
    const runtime::ErrorState errors = engine.reports.errorState;
    const ResultText result = engine.values.ResultRegister;
    const qint32 program = engine.flow.CurrentProgram;
    const qint32 line = engine.flow.CurrentLine;
    runtime::ErrorState& state = engine.reports.errorState;
    state.ErrorMode = runtime::ErrorModes::HandToProcedure;
    state.handlerName.clear();
    state.text.clear();

    QuietOutcome outcome;
    try {
        work(outcome);
    } catch (const HandlerFailure& failure) {
        ReportHandlerFailure(engine, failure);
        outcome.failed = true;
    } catch (const RunawayNesting&) {
        outcome.failed = true;
    }
    if (!state.text.isEmpty()) {
        outcome.failed = true;
        outcome.message = state.text;
    }
    if (outcome.failed) {
        outcome.holds = false;
        outcome.value.clear();
    }

    engine.reports.errorState = errors;
    engine.values.ResultRegister = result;
    engine.flow.CurrentProgram = program;
    engine.flow.CurrentLine = line;
    return outcome;
}

}  // namespace

QuietOutcome EvaluateConditionQuietly(Engine& engine, const QString& condition)
{
    return quietly(engine, [&](QuietOutcome& outcome) {
        outcome.holds = EvaluateCompoundCondition(engine.context(), condition, 0, false);
    });
}

QuietOutcome ResolveValueQuietly(Engine& engine, const QString& text)
{
    return quietly(engine, [&](QuietOutcome& outcome) { outcome.value = ResolveValue(engine.context(), text); });
}

}  // namespace qoz::interpreter
