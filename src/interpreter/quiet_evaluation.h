#pragma once

#include <QString>

namespace qoz::interpreter {

class Engine;

// What a debugger asks about between two lines (a breakpoint's condition, a
// logpoint's message), worked out without a trace in the run. A message it
// meets is neither shown nor counted, and それ, the error state (the last
// message, its number, line and word) and the current line are as they were.
struct QuietOutcome {
    bool holds = false;   // a condition: whether it holds
    QString value;        // a value: what it is
    bool failed = false;  // it met a message or was abandoned: neither holds nor has a value
    QString message;      // the message it met, with its position; may be empty when it failed
};

// A condition read as もし reads one.
QuietOutcome EvaluateConditionQuietly(Engine& engine, const QString& condition);

// A value as a statement's argument is worked out: 「…［A］…」 fills its holes.
QuietOutcome ResolveValueQuietly(Engine& engine, const QString& text);

}  // namespace qoz::interpreter
