#pragma once

#include "interpreter/debugging.h"

#include <QJsonArray>
#include <QList>
#include <QString>

#include <vector>

// Breakpoints as an editor sends them, made into the engine's: placed on
// lines that can stop, their conditions read as program text.
namespace qoz::app {

// The lines (from 1) of a program file where a run can stop: the lines that
// hold a statement, not a procedure's header or its 終わり. Empty when the
// file cannot be read.
std::vector<int> BreakableLines(const QString& path);

// A condition as people type it in an editor, made program text: the
// comparison signs of a keyboard (=, ==, !=, <>, <, >, <=, >=) outside
// 「」 and "" become the condition's own (＝, ！＝, ＜＞, ＜, ＞, ＜＝, ＞＝),
// and full-width spaces half-width ones, as もし reads its condition.
QString EditorCondition(const QString& text);

// The editor's breakpoints of one file (a setBreakpoints request's
// `breakpoints`) and what is answered for each.
struct PlacedBreakpoints {
    QList<interpreter::Breakpoint> breakpoints;
    QJsonArray answered;
};

// A breakpoint on a line that cannot stop moves to the next one that can;
// after the last one it is not verified. A hit condition that cannot be read
// leaves its breakpoint unverified, with a message.
PlacedBreakpoints PlaceBreakpoints(const QString& path, const QJsonArray& requested);

}  // namespace qoz::app
