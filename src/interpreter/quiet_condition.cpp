/*
 * Evaluates a condition for a debugger with the error routine set to note messages instead of
 * showing them. Afterwards it puts back the error state, the result register, and the current
 * program and line.
 */
#include "interpreter/quiet_condition.h"

#include "interpreter/conditions.h"
#include "interpreter/engine.h"
#include "interpreter/handler_failure.h"
#include "interpreter/message_reporting.h"

namespace qoz::interpreter {

QuietOutcome EvaluateConditionQuietly(Engine& engine, const QString& condition)
{
    // The error routine's "hand on to no procedure" mode notes a message
    // without showing or counting it; the note is read and put back.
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
        outcome.holds = EvaluateCompoundCondition(engine.context(), condition, 0, false);
    } catch (const HandlerFailure& failure) {
        ReportHandlerFailure(engine, failure);
        outcome.failed = true;
    } catch (const RunawayNesting&) {
        outcome.failed = true;
    }
    // A message noted in state.text marks the outcome as failed even when the evaluation returned
    // normally. It is read here, before the saved error state is restored over it.
    if (!state.text.isEmpty()) {
        outcome.failed = true;
        outcome.message = state.text;
    }
    // A failed outcome never holds, whatever the evaluation returned before it failed.
    if (outcome.failed) outcome.holds = false;

    engine.reports.errorState = errors;
    engine.values.ResultRegister = result;
    engine.flow.CurrentProgram = program;
    engine.flow.CurrentLine = line;
    return outcome;
}

}  // namespace qoz::interpreter
