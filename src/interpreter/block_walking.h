#pragma once

#include "language/statement_record.h"

#include <QString>

namespace qoz::interpreter {
class Engine;
class HandlerContext;
}

// What the control structures share while they walk the statements of the
// current program.
namespace qoz::interpreter {

// Message 91: a もし or 繰り返 whose structure is broken.
void reportStructureError(Engine& engine);

// Runs line `index` of `statements` and follows a jump it makes; returns the
// index to continue after.
int runLine(Engine& engine, language::StatementList& statements, int index);

// A value text's number rounded to a 32-bit whole number; one that does not
// fit fails the statement (NumericOverflow).
qint32 roundedNumber(HandlerContext& context, const QString& text);

}  // namespace qoz::interpreter
