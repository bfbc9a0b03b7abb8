// 再起動, ログオフ, 強制終了 and スタンバイ with ウィンドウズ: the desktop
// session ends or sleeps, asked of the system by the window side.

#include "commands/process_commands.h"

#include "interpreter/handler.h"
#include "interpreter/extracted_files.h"
#include "interpreter/message_reporting.h"
#include "interpreter/protection.h"
#include "platform/message_box_style.h"

namespace qoz::commands {

using namespace interpreter;
using runtime::Message;

namespace {

// Only the word ウィンドウズ asks for it, and only past the protection of
// system actions; the files a packed program extracted go first. A run that
// may not ask (a console run, a host without a session) says so.
void endSession(language::StatementRecord& record, HandlerContext& context, SessionEnd kind)
{
    if (record.object.trimmed() != u"ウィンドウズ") return;
    if (!ProtectionGate(context, ProtectionCategories::System, record)) return;
    RemoveExtractedFiles(context);
    SessionControl* session = context.extensions().session();
    if (!session || !session->endSession(kind))
        ReportError(context, Message::SessionEndRefused, platform::IconWarning, record.verb);
}

void restart(language::StatementRecord& record, HandlerContext& context)
{
    endSession(record, context, SessionEnd::Restart);
}

void logOff(language::StatementRecord& record, HandlerContext& context)
{
    endSession(record, context, SessionEnd::LogOff);
}

void forceLogOff(language::StatementRecord& record, HandlerContext& context)
{
    endSession(record, context, SessionEnd::ForcedLogOff);
}

void standby(language::StatementRecord& record, HandlerContext& context)
{
    endSession(record, context, SessionEnd::Standby);
}

}  // namespace

void registerSessionCommands(HandlerBindings& bindings)
{
    static constexpr interpreter::CommandRow Commands[] = {
        {u"再起動", &restart},
        {u"ログオフ", &logOff},
        {u"強制終了", &forceLogOff},
        {u"スタンバイ", &standby},
    };
    bindings.add(Commands);
}

}  // namespace qoz::commands
