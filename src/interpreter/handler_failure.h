#pragma once

namespace qoz::interpreter {

// A failure that abandons the rest of a handler's work. The statement loop
// and the function dispatcher contain it: the run goes on with the next
// statement (or the function's value is what it had stored).
struct HandlerFailure {
    virtual ~HandlerFailure() = default;
};

// Procedure calls nested too deeply: the whole top-level statement is
// abandoned (not only the innermost one, which would let a runaway
// recursion report again at every level).
struct RunawayNesting {};

// A number that does not fit the whole-number or real type it is converted to.
struct NumericOverflow : HandlerFailure {};

}  // namespace qoz::interpreter
