// 入力 and アクティブ: the program types into and activates the windows of
// other applications (or its own) through the desktop. Without the desktop,
// or where it cannot, nothing happens and nothing is said: a window that
// cannot be activated or keys that cannot be sent end the command quietly.

#include "commands/keystroke_commands.h"

#include "interpreter/handler.h"
#include "interpreter/value_resolver.h"
#include "language/number_text.h"

namespace qoz::commands {

using namespace interpreter;

namespace {

// 「abc」を「メモ帳」に入力: the window titled メモ帳 is activated and the
// keys a, b and c typed into it; a number names the application by its
// process id. Without a target the keys go to the window that is active.
void typeKeys(language::StatementRecord& record, HandlerContext& context)
{
    DesktopAccess* desktop = context.extensions().desktop();
    const QString keys = ResolveValue(context, record.object);
    if (!record.target.trimmed().isEmpty()) {
        const QString target = ResolveValue(context, record.target);
        context.processEvents();
        if (!desktop) return;
        qint32 processId = 0;
        const bool activated = language::IsNumericText(target)
                                   ? language::ToInt32(language::TextToNumber(target), processId)
                                         && desktop->activateProcess(processId)
                                   : desktop->activateWindowTitled(target);
        if (!activated) return;
    }
    if (!desktop) return;
    desktop->sendKeys(keys);
    context.processEvents();
}

// 「メモ帳」をアクティブ: always a title, even one that is a number.
void activate(language::StatementRecord& record, HandlerContext& context)
{
    if (DesktopAccess* desktop = context.extensions().desktop())
        desktop->activateWindowTitled(ResolveValue(context, record.object));
}

}  // namespace

void registerKeystrokeCommands(interpreter::HandlerBindings& bindings)
{
    static constexpr CommandRow Commands[] = {
        {u"入力", &typeKeys},
        {u"アクティブ", &activate},
    };
    bindings.add(Commands);
}

}  // namespace qoz::commands
