#pragma once

#include "interpreter/vocabulary.h"
#include "language/statement_record.h"

namespace qoz::interpreter {
class HandlerContext;
}

// もし, 繰り返, 分岐, 飛べ, 抜ける and 終了. Blocks are found at run time in
// the statements of the current program: もし blocks by their depths, the
// others by their end lines.
namespace qoz::interpreter {

// Runs a もし statement: its condition, then its single-line parts or its block.
void RunCondition(language::StatementRecord& record, HandlerContext& context);

// Runs the lines of a もし block from `first`, whose lines have depth `depth`;
// `opening` is the もし line, named when the block has no end.
void RunIfBlock(HandlerContext& context, bool conditionResult, int first, int depth, int opening);

// 繰り返, 分岐, 飛べ / 抜ける / 終了, and all of them together.
void registerLoopCommand(HandlerBindings& bindings);
void registerSwitchCommand(HandlerBindings& bindings);
void registerFlowCommands(HandlerBindings& bindings);
// 宣言 and 日本語処理: program text made while the program runs.
void registerProcedureCommands(HandlerBindings& bindings);
// 実行, 参照, 報告, 開始 (通信) and 送信.
void registerProgramCommands(HandlerBindings& bindings);
void registerControlCommands(HandlerBindings& bindings);

}  // namespace qoz::interpreter
