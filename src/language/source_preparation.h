#pragma once

#include "language/statement_record.h"

#include <QStringList>

#include <functional>

namespace qoz::language {

// What preparation finds wrong with a program text.
enum class PreparationProblem {
    ClosingBracketsMissing,  // more "（" than "）" on a line (count: how many more)
    OpeningBracketsMissing,  // more "）" than "（"
    IfEndMissing,            // a もし block without its もし終わり
    IfNestingTooDeep,        // もし blocks nested deeper than MaxIfNesting (count: the limit)
};

// How deeply もし blocks may nest. A running block takes room on the native
// stack for every level, so a program nested deeper is refused before it
// runs instead of running into the stack's end.
inline constexpr int MaxIfNesting = 10000;

// What block matching found.
enum class BlockMatching {
    Matched,
    IfEndMissing,  // a block is left open (reported); the program may still run
    TooDeep,       // nested beyond MaxIfNesting (reported); the program must not run
};

// What preparation needs from the outside world: whether a left side names a
// setting, and a way to report problems with a line number.
struct PreparationServices {
    // Whether a left side names a setting; the interpreter may keep what it
    // found (the setting's handler) in the record's memo.
    std::function<bool(const QString& name, StatementRecord& record)> lookupSetting;
    // Reports a problem at a 1-based line of the file named `file` (its name
    // without folder; "" when preparation does not know the file).
    std::function<void(PreparationProblem problem, int count, int line, const QString& file)> report;
};

// Splits a program text into lines exactly at CR LF, deleting tabs.
QStringList splitProgramLines(const QString& program);

// Comments, continuation lines, trimming and the bracket check, in place.
void PrepareLines(QStringList& lines, const PreparationServices& services);

// Classifies one prepared line into a record.
StatementRecord ClassifyStatement(const QString& line, const PreparationServices& services);

// The whole preparation of a text: one record per line.
StatementList PrepareProgram(const QString& program, const PreparationServices& services);

// Fills IfDepth and IfMatched of an entry in one pass over its lines.
BlockMatching MatchIfBlocks(ProgramEntry& entry, const PreparationServices& services);

}  // namespace qoz::language
