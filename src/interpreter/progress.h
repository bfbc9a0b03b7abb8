#pragma once

namespace qoz::interpreter {
class HandlerContext;
}

// Progress of long commands (copying, archiving, transfers), heard by the
// procedure named with 処理状況.
namespace qoz::interpreter {

// A command calls this once before it starts reporting: the percentages of
// an earlier command are forgotten, so a second transfer is told of every
// percentage again. Like the first report of a process, a report of 0 % is
// not made.
void beginProgress(HandlerContext& context);

// When a progress procedure is set, calls it as a function with the
// argument text "percent,done,total" each time the whole percentage
// (done / total * 100, fraction dropped) differs from the last one told.
// Nothing happens for a total of 0.
void ReportProgress(HandlerContext& context, double done, double total);

}  // namespace qoz::interpreter
