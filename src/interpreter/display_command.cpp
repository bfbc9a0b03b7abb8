#include "interpreter/display_command.h"

#include "engine/engine.h"
#include "interpreter/resource_table.h"
#include "language/particles.h"
#include "language/value_resolver.h"
#include "platform/platform.h"

#include <QRegularExpression>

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
    if (text.isEmpty()) text = with;

    const QString value = language::ResolveValue(context, text);
    engine.platform().messageBox(value, engine.windowTitle, messageBoxStyle(context, style),
                                 platform::BoxSource::Program);
}

}  // namespace

int messageBoxStyle(engine::HandlerContext& context, const QString& styleText)
{
    // The style words stand for their numbers and may be added up.
    if (styleText.trimmed().isEmpty()) return 0;
    const ResourceTable& words = ResourceTable::get(MessageBoxStyleWords);
    static const QRegularExpression plus(QStringLiteral("[+＋]"));
    int style = 0;
    for (const QString& term : styleText.split(plus)) {
        const QString name = term.trimmed();
        bool isNumber = false;
        const int number = name.toInt(&isNumber);
        if (isNumber) {
            style += number;
            continue;
        }
        const double word = words.lookupNumber(name);
        if (word >= 0) {
            style += int(word);
            continue;
        }
        style += language::ResolveValue(context, name).toInt();
    }
    return style;
}

void registerDisplayCommand(HandlerBindings& bindings)
{
    bindings.command(QStringLiteral("表示"), &display);
}

}  // namespace qoz::interpreter
