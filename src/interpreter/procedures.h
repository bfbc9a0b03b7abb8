#pragma once

#include <QString>

namespace qoz::engine {
struct HandlerContext;
}

namespace qoz::interpreter {

enum class ProcedureCallMode { Command, Function };

// Calls the program's own procedure `name` with an argument text. Returns
// false when no such procedure exists; otherwise it has run.
bool CallOriginal(engine::HandlerContext& context, const QString& name, const QString& arguments,
                  ProcedureCallMode mode);

// Runs a procedure body from statement `first` of program entry `program`
// until its end line; the caller's position is restored afterwards.
void RunProcedure(engine::HandlerContext& context, int program, int first);

}  // namespace qoz::interpreter
