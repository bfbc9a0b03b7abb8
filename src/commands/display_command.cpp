#include "commands/display_command.h"

#include "interpreter/extensions.h"
#include "interpreter/handler.h"
#include "interpreter/message_box_words.h"
#include "interpreter/value_resolver.h"
#include "language/particles.h"
#include "platform/platform.h"

namespace qoz::commands {

using namespace interpreter;

namespace {

void display(language::StatementRecord& record, interpreter::HandlerContext& context)
{
    // "と" is only looked for without a を argument: style words such as
    // はいといいえ hold a "と" of their own.
    QString text = record.object;
    QString style = QStringLiteral("で");
    if (text.isEmpty()) {
        QString with = QStringLiteral("と");
        language::QueryParticles(record, {&with, &style});
        text = with;
    } else {
        language::QueryParticles(record, {&style});
    }

    // タスクトレイに…を表示 and the like belong to the window side.
    if (!record.target.trimmed().isEmpty() && context.extensions().showOnTarget(record, context)) return;

    // A window's name shows the window.
    if (ObjectCreation* creation = context.extensions().creation())
        if (creation->showWindow(context, text, style)) return;
    const QString value = interpreter::ResolveValue(context, text);
    context.platform().messageBox(
        value, context.settings().windowTitle, MessageBoxStyle(context, style), platform::BoxSource::Program);
}

}  // namespace

void registerDisplayCommand(HandlerBindings& bindings)
{
    static constexpr interpreter::CommandRow Commands[] = {
        {u"表示", &display},
    };
    bindings.add(Commands);
}

}  // namespace qoz::commands
