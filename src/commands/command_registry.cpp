#include "commands/command_registry.h"

#include "commands/archive_commands.h"
#include "commands/display_command.h"
#include "commands/encoding_commands.h"
#include "commands/file_commands.h"
#include "commands/keystroke_commands.h"
#include "commands/media_commands.h"
#include "commands/music_command.h"
#include "commands/network_commands.h"
#include "commands/process_commands.h"
#include "commands/save_commands.h"
#include "commands/search_commands.h"
#include "commands/settings.h"
#include "commands/variable_commands.h"
#include "commands/wait_command.h"
#include "interpreter/handler.h"
#include "interpreter/message_reporting.h"

namespace qoz::commands {

using namespace interpreter;

namespace {

void errorSetting(language::StatementRecord& record, HandlerContext& context)
{
    ApplyErrorSetting(context, record.object);
}

}  // namespace

void registerCommands(HandlerBindings& bindings)
{
    registerDisplayCommand(bindings);
    registerWaitCommand(bindings);
    registerVariableCommands(bindings);
    registerEncodingCommands(bindings);
    registerSaveCommands(bindings);
    registerFileCommands(bindings);
    registerOpenCommand(bindings);
    registerProcessCommands(bindings);
    registerSessionCommands(bindings);
    registerSearchCommands(bindings);
    registerArchiveCommands(bindings);
    registerNetworkCommands(bindings);
    registerMusicCommand(bindings);
    registerMediaCommands(bindings);
    registerKeystrokeCommands(bindings);
    static constexpr interpreter::SettingRow Settings[] = {
        {u"エラー", &errorSetting},
    };
    bindings.add(Settings);
    registerSettings(bindings);
}

}  // namespace qoz::commands
