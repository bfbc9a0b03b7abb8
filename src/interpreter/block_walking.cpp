#include "interpreter/block_walking.h"

#include "interpreter/engine.h"
#include "interpreter/handler_failure.h"
#include "interpreter/message_reporting.h"
#include "interpreter/value_resolver.h"
#include "language/number_text.h"
#include "platform/message_box_style.h"

namespace qoz::interpreter {

using runtime::Message;

using language::StatementList;

void reportStructureError(Engine& engine)
{
    ReportError(engine, Message::StructureSyntax, platform::IconWarning);
}

// Runs line `index` of the current program and follows a jump it makes.
// Returns the index to continue after.
int runLine(Engine& engine, StatementList& statements, int index)
{
    // Counts the blocks this line runs inside, also when a runaway leaves
    // them all at once.
    struct BlockLevel {
        int& depth;
        explicit BlockLevel(int& d) : depth(++d) {}
        ~BlockLevel() { --depth; }
    } level(engine.flow.blockDepth);
    engine.flow.CurrentLine = index;
    if (level.depth > Engine::BlockNestingLimit) engine.reportRunawayBlocks();
    if (!engine.beforeLine()) return index;
    engine.ExecuteStatement(statements[size_t(index)]);
    if (engine.flow.JumpFlag) {
        engine.flow.JumpFlag = false;
        return engine.flow.CurrentLine;
    }
    return index;
}

qint32 roundedNumber(HandlerContext& context, const QString& text)
{
    qint32 value = 0;
    if (!language::ToInt32(ToNumber(context, text), value)) throw NumericOverflow();
    return value;
}

}  // namespace qoz::interpreter
