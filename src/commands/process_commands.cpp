// 起動, 起動して待, 待て and 休憩: other programs, and waiting with the window
// messages and the messages of other programs still running.

#include "commands/process_commands.h"

#include "interpreter/communication.h"
#include "interpreter/handler.h"
#include "interpreter/message_reporting.h"
#include "interpreter/protection.h"
#include "interpreter/value_resolver.h"
#include "language/number_text.h"
#include "platform/message_box_style.h"
#include "platform/platform.h"
#include "platform/program_start.h"

#include <QDeadlineTimer>

namespace qoz::commands {

using namespace interpreter;
using runtime::Message;

namespace {

// The names of well-known programs (メモ帳, 電卓 …).
constexpr int ProgramNameTable = 203;

// One pass of a waiting loop: window messages, then other programs'
// messages.
void waitingPass(HandlerContext& context, int milliseconds)
{
    context.platform().waitForEvents(milliseconds);
    PollCommunication(context);
}

// Starts the program of the を argument; its process id becomes それ. The で
// argument's window states (裏, 最小化, 最大化) are the started program's
// own business on this desktop and are not passed on. Returns the process
// id, or 0 when it did not start (reported).
qint64 start(language::StatementRecord& record, HandlerContext& context)
{
    if (!ProtectionGate(context, ProtectionCategories::System, record)) return 0;
    const QString commandLine = ResolveWithConstants(context, ProgramNameTable, record.object);
    const platform::StartedProgram started = platform::StartProgram(commandLine, context.launch().workingFolder);
    switch (started.failure) {
    case platform::StartFailure::None:
        context.result() = QString::number(started.pid);
        return started.pid;
    case platform::StartFailure::NotFound:
        ReportError(context, Message::NotFound, platform::IconError, commandLine);
        break;
    case platform::StartFailure::NotAProgram:
        ReportError(context, Message::CannotStartNonApplication, platform::IconError, commandLine);
        break;
    case platform::StartFailure::Other:
        ReportError(context, Message::UnknownCause, platform::IconError, started.error);
        break;
    }
    return 0;
}

void startProgram(language::StatementRecord& record, HandlerContext& context)
{
    start(record, context);
}

// Waits for the started program to end; stopping the run stops the waiting,
// not the program.
void startAndWait(language::StatementRecord& record, HandlerContext& context)
{
    const qint64 pid = start(record, context);
    if (pid == 0) return;
    const platform::ProgramWatch watch(pid);
    while (watch.running() && !context.stopRequested()) waitingPass(context, 20);
}

// 「seconds」待つ: fractions count; the run's stop request ends it early.
void waitSeconds(language::StatementRecord& record, HandlerContext& context)
{
    if (record.object.trimmed().isEmpty()) {
        ReportError(context, Message::CommandNumberMissing, platform::IconInformation);
        return;
    }
    const double seconds = ToNumber(context, record.object);
    QDeadlineTimer deadline(qint64(qMax(0.0, seconds) * 1000.0));
    while (!deadline.hasExpired() && !context.stopRequested())
        waitingPass(context, int(qBound(qint64(0), deadline.remainingTime(), qint64(10))));
}

// Lets what is waiting run once.
void pause(language::StatementRecord&, HandlerContext& context)
{
    context.platform().processEvents();
    PollCommunication(context);
}

}  // namespace

void registerProcessCommands(HandlerBindings& bindings)
{
    static constexpr interpreter::CommandRow Commands[] = {
        {u"起動", &startProgram},
        {u"起動して待", &startAndWait},
        {u"待て", &waitSeconds},
        {u"休憩", &pause},
    };
    bindings.add(Commands);
}

}  // namespace qoz::commands
