#pragma once

#include <QString>
#include <QtGlobal>

namespace qoz::interpreter {

// How many times a breakpoint must have been reached before it stops, as
// editors let people write it: "5" or ">= 5" (from the fifth time on),
// "= 5" (the fifth time only), "> 5", "< 5", "<= 5", and "% 5" (every fifth
// time). Full-width digits and signs read as their half-width forms.
class HitCondition {
public:
    // Every time (no hit condition).
    HitCondition() = default;
    // False when the text is no hit condition; an empty text is "every time".
    static bool Parse(const QString& text, HitCondition& condition);

    // Whether the breakpoint stops the `hits`-th time its line is reached.
    bool holds(qint64 hits) const;

private:
    enum class Test { Always, AtLeast, Exactly, Above, Below, AtMost, EveryNth };
    Test test_ = Test::Always;
    qint64 count_ = 0;
};

}  // namespace qoz::interpreter
