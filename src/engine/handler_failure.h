#pragma once

namespace qoz::engine {

// A failure that abandons the rest of a handler's work. The statement loop
// and the function dispatcher contain it: the run goes on with the next
// statement (or the function's value is what it had stored).
struct HandlerFailure {
    virtual ~HandlerFailure() = default;
};

// A number that does not fit the whole-number or real type it is converted to.
struct NumericOverflow : HandlerFailure {};

}  // namespace qoz::engine
