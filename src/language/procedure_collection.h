#pragma once

#include "interpreter/command_data.h"
#include "language/statement_record.h"

namespace qoz::language {

// Registers the procedures (手順は　name) of a program entry. A later header
// with the same name replaces an earlier one, also across programs.
void CollectProcedures(const ProgramEntry& entry, int programIndex, interpreter::NameTable& procedures);

}  // namespace qoz::language
