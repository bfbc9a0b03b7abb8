#pragma once

#include "interpreter/vocabulary.h"
#include "language/statement_record.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace qoz::language {
struct ParsedValue;
}

namespace qoz::interpreter {
class HandlerContext;
}

// The program's own procedures (手順は　…　終わり): called as commands, as
// functions inside values, and by name for events and error handling.
namespace qoz::interpreter {

enum class ProcedureCallMode { Command, Function };

// Calls the procedure `name` with an argument text, binding its parameters
// by position or by particle. `record` is the calling statement in command
// mode (its particles bind particle parameters). Returns false when no such
// procedure exists; otherwise the call has been made (or refused with a
// message).
bool CallOriginal(HandlerContext& context, const QString& name, const QString& arguments, ProcedureCallMode mode,
                  language::StatementRecord* record = nullptr);

// The pieces of a positional argument text (a comma list), trimmed, with
// their parsed forms and lookup keys: what the text alone decides.
struct ArgumentList {
    QStringList pieces;
    std::vector<std::shared_ptr<const language::ParsedValue>> parsed;
    QStringList keys;
    std::vector<std::size_t> hashes;  // each key's VariableTable::hashOf
};
std::shared_ptr<const ArgumentList> ParseArguments(const QString& arguments);

// The same for a procedure entry already looked up. A caller that keeps the
// argument text's pieces passes them as `pieces` (held until the call
// returns), else they are looked up by the text.
void CallOriginalEntry(HandlerContext& context, const xxCmdData& procedure, const QString& arguments,
                       ProcedureCallMode mode, language::StatementRecord* record = nullptr,
                       const ArgumentList* pieces = nullptr);

// Runs a procedure body from statement `first` of program entry `program`
// up to its end line; the caller's position and error mode are restored.
void RunProcedure(HandlerContext& context, int program, int first);

// Runs a procedure by name without parameters and without touching the local
// variables (events, menus, the error handler). False when there is none.
bool CallProcedureByName(HandlerContext& context, const QString& name);

// Registers the procedures (手順は　name) of a program entry. A later header
// with the same name replaces an earlier one, also across programs.
void CollectProcedures(const language::ProgramEntry& entry, int programIndex, NameTable& procedures);

}  // namespace qoz::interpreter
