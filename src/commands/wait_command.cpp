#include "commands/wait_command.h"

#include "interpreter/communication.h"
#include "interpreter/handler.h"
#include "platform/platform.h"

namespace qoz::commands {

using namespace interpreter;

void EventWaitLoop(HandlerContext& context)
{
    platform::Platform& platform = context.platform();
    while (!context.stopRequested()) {
        platform.processEvents();
        // A medium played with リピート再生 starts again while the program waits.
        if (context.media().repeating)
            if (MediaPlayback* media = context.extensions().media()) media->replay(context);
        if (context.stopRequested()) break;
        // With no window open and no channel to other programs, no event can
        // ever arrive: waiting would only leave an invisible process behind.
        if (!platform.hasEventSources() && !context.communication().active) break;
        platform.waitForEvents(20);
        PollCommunication(context);
        context.pausePoint();
    }
}

namespace {

void wait(language::StatementRecord&, HandlerContext& context)
{
    EventWaitLoop(context);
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
