#pragma once

#include "language/statement_record.h"

#include <QString>

#include <vector>

namespace qoz::language {

// A procedure header (手順は　name（parameters）) found in a program entry.
struct ProcedureHeading {
    QString name;            // as written, "!" included
    QString parameters;      // the parameter text, separators folded to ","
    int firstStatement = 0;  // index of the first body statement
};

// The procedure headers of a program entry, in order.
std::vector<ProcedureHeading> FindProcedureHeadings(const ProgramEntry& entry);

}  // namespace qoz::language
