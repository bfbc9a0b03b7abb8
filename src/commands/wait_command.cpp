#include "commands/wait_command.h"

#include "interpreter/communication.h"
#include "interpreter/engine.h"
#include "platform/platform.h"

namespace qoz::commands {

using namespace interpreter;

void EventWaitLoop(Engine& engine)
{
    platform::Platform& platform = engine.platform();
    while (!engine.flow.StopFlag) {
        platform.processEvents();
        // A medium played with リピート再生 starts again while the program waits.
        if (engine.media.repeating)
            if (MediaPlayback* media = engine.extensions().media()) media->replay(engine.context());
        if (engine.flow.StopFlag) break;
        // With no window open and no channel to other programs, no event can
        // ever arrive: waiting would only leave an invisible process behind.
        if (!platform.hasEventSources() && !engine.communication.active) break;
        platform.waitForEvents(20);
        PollCommunication(engine);
        engine.pausePoint();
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
    static constexpr interpreter::CommandRow Commands[] = {
        {u"待機", &wait},
    };
    bindings.add(Commands);
}

}  // namespace qoz::commands
