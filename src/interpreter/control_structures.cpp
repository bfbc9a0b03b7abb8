#include "interpreter/control_structures.h"

#include "engine/engine.h"

namespace qoz::interpreter {

void RunCondition(language::StatementRecord& record, engine::HandlerContext& context)
{
    // Conditions are evaluated by the control-structure subsystem, which is
    // not part of the run time yet: the statement has no effect.
    Q_UNUSED(record);
    Q_UNUSED(context);
}

}  // namespace qoz::interpreter
