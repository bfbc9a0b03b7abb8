// 検索 and 置き換え: searches in a list variable here; searches and
// replacements in controls on the window side.

#include "commands/search_commands.h"

#include "interpreter/handler.h"
#include "interpreter/extensions.h"
#include "interpreter/message_reporting.h"
#include "interpreter/value_resolver.h"
#include "interpreter/variables.h"
#include "language/list_text.h"
#include "language/particles.h"
#include "language/text_helpers.h"
#include "platform/message_box_style.h"

namespace qoz::commands {

using runtime::Message;

namespace {

// The position (from 0) of the first item equal to `wanted`, or -1.
qsizetype positionInList(const QString& list, const QString& wanted)
{
    const QStringList items = language::FoldListSeparators(list).split(u',');
    for (qsizetype i = 0; i < items.size(); ++i)
        if (language::UnescapeField(items[i]) == wanted) return i;
    return -1;
}

// List boxes, text boxes and web browsers live on the window side, which the
// core reaches only through its Extensions. The sentence goes there as one
// no table knows: the record arrives with its particles marked (を, に and
// から), the window side finds the control by the から argument (or by the を
// argument when there is none) and selects the list box's item, opens the
// find or replace dialog over the text box, or starts the browser's search.
// Without a window side, or when the name is no such control, the user is
// told to name an object, `name` being the name that was given.
void offerToControls(language::StatementRecord& record, interpreter::HandlerContext& context, const QString& name)
{
    if (context.extensions().runObjectCommand(record, context)) return;
    interpreter::ReportError(context, Message::ObjectMissing, platform::IconError, name);
}

// 「b」をAから検索: a variable is searched as a list, every item from the
// first; それ is the position of the first equal item, -1 when none is.
void search(language::StatementRecord& record, interpreter::HandlerContext& context)
{
    QString from = QStringLiteral("から");
    language::QueryParticles(record, {&from});
    QString list;
    if (!from.isEmpty() && interpreter::ReadVariable(context, from, QString(), list)) {
        const QString wanted = interpreter::ResolveValue(context, record.object);
        context.result().setNumber(double(positionInList(list, wanted)));
        return;
    }
    offerToControls(record, context, from.isEmpty() ? record.object : from);
}

// テキスト1から「a」を「b」に置き換え: only a text box has a replace dialog.
void replace(language::StatementRecord& record, interpreter::HandlerContext& context)
{
    QString from = QStringLiteral("から");
    language::QueryParticles(record, {&from});
    offerToControls(record, context, from);
}

}  // namespace

void registerSearchCommands(interpreter::HandlerBindings& bindings)
{
    static constexpr interpreter::CommandRow Commands[] = {
        {u"検索", &search},
        {u"置き換え", &replace},
    };
    bindings.add(Commands);
    registerPatternCommands(bindings);
    registerSortCommand(bindings);
    registerSwapCommand(bindings);
}

}  // namespace qoz::commands
