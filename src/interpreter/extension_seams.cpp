#include "interpreter/extension_seams.h"

#include "engine/engine.h"

namespace qoz::interpreter {

// No plug-in objects or browser controls exist until their subsystems are
// part of the run time.
PluginObject* FindPluginObject(engine::HandlerContext& context, const QString& owner, bool fromQualification)
{
    Q_UNUSED(context);
    Q_UNUSED(owner);
    Q_UNUSED(fromQualification);
    return nullptr;
}

bool RunBrowserCommand(engine::HandlerContext& context, language::StatementRecord& record)
{
    Q_UNUSED(context);
    Q_UNUSED(record);
    return false;
}

}  // namespace qoz::interpreter
