#pragma once

#include <QString>

namespace qoz::interpreter {

class Engine;

// A condition a debugger asks about between two lines (a breakpoint's):
// read as もし reads one, and worked out without a trace in the run. A
// message it meets is neither shown nor counted, and それ and the error
// state (the last message, its number, line and word) are as they were.
struct QuietOutcome {
    bool holds = false;
    bool failed = false;  // it met a message or was abandoned: it neither holds nor fails to
    QString message;      // the message it met, with its position; may be empty when it failed
};

QuietOutcome EvaluateConditionQuietly(Engine& engine, const QString& condition);

}  // namespace qoz::interpreter
