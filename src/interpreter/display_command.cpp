/*
 * Implements the 表示 command. display takes the statement's object as the text to show, or its と
 * argument when the object is empty, together with its で argument as the style. It resolves the
 * text to a value and shows it in a message box titled with the engine's window title.
 * messageBoxStyle turns the で text into that box's style number, and registerDisplayCommand binds
 * display to 表示.
 */
#include "interpreter/display_command.h"

#include "engine/engine.h"
#include "language/number_text.h"
#include "language/particles.h"
#include "language/value_resolver.h"
#include "platform/platform.h"


namespace qoz::interpreter {

namespace {

constexpr int MessageBoxStyleWords = 201;

void display(language::StatementRecord& record, engine::HandlerContext& context)
{
    engine::Engine& engine = *context.engine;
    QString text = record.object;
    QString with = QStringLiteral("と");
    QString style = QStringLiteral("で");
    language::QueryParticles(record, {&with, &style});
    // With no object, the と argument stands for the text, as in a sentence that names what to show
    // only with と.
    if (text.isEmpty()) text = with;

    const QString value = language::ResolveValue(context, text);
    engine.platform().messageBox(value, engine.windowTitle, messageBoxStyle(context, style),
                                 platform::BoxSource::Program);
}

}  // namespace

int messageBoxStyle(engine::HandlerContext& context, const QString& styleText)
{
    // The style words stand for their numbers, so they can be added up.
    if (styleText.isEmpty()) return 0;
    qint32 style = 0;
    // Style words are looked up among the constants of MessageBoxStyleWords before the text is
    // read as a number.
    language::ToInt32(language::TextToNumber(language::ResolveWithConstants(context, MessageBoxStyleWords, styleText)),
                      style);
    return style;
}

void registerDisplayCommand(HandlerBindings& bindings)
{
    bindings.command(QStringLiteral("表示"), &display);
}

}  // namespace qoz::interpreter
