/*
 * Checks an engine's message channel once. It does nothing when communication is inactive or no
 * channel is open. Otherwise a received message becomes the received text, and then the receiving
 * procedure is called by name.
 */
#include "interpreter/communication.h"

#include "interpreter/engine.h"
#include "interpreter/procedures.h"

namespace qoz::interpreter {

void PollCommunication(Engine& engine)
{
    CommunicationState& communication = engine.communication;
    if (!communication.active || !communication.channel) return;
    QString text;
    if (!communication.channel->receive(text)) return;
    // Stored before the call, so the procedure can read the message it was called for.
    communication.received = text;
    CallProcedureByName(engine.context(), communication.procedure);
}

void PollCommunication(HandlerContext& context)
{
    PollCommunication(EngineOf(context));
}

}  // namespace qoz::interpreter
