#include "engine/wait_command.h"

#include "engine/engine.h"
#include "platform/platform.h"

namespace qoz::engine {

void EventWaitLoop(Engine& engine)
{
    platform::Platform& platform = engine.platform();
    while (!engine.StopFlag) {
        platform.processEvents();
        if (engine.StopFlag) break;
        // With no window open, no event can ever arrive: waiting would only
        // leave an invisible process behind.
        if (!platform.hasEventSources()) break;
        platform.waitForEvents(20);
    }
}

namespace {

void wait(language::StatementRecord&, HandlerContext& context)
{
    EventWaitLoop(*context.engine);
}

}  // namespace

void registerWaitCommand(interpreter::HandlerBindings& bindings)
{
    bindings.command(QStringLiteral("待機"), &wait);
}

}  // namespace qoz::engine
