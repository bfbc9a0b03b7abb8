// パターン検索 and パターンサブマッチ: what a regular expression finds in a
// text, as a list in それ.
//
// The expressions are our own (language/pattern), always at hand: there is
// no component to create that could be missing, so message 28 never
// applies.

#include "commands/search_commands.h"

#include "interpreter/handler.h"
#include "interpreter/message_reporting.h"
#include "interpreter/value_resolver.h"
#include "language/list_text.h"
#include "language/particles.h"
#include "language/pattern.h"
#include "platform/message_box_style.h"

#include <QRegularExpression>
#include <QStringList>

namespace qoz::commands {

using runtime::Message;

namespace {

struct PatternArguments {
    QString text;
    QString pattern;
};

// The text (から) and the pattern (を), both evaluated.
PatternArguments patternArguments(language::StatementRecord& record, interpreter::HandlerContext& context)
{
    QString from = QStringLiteral("から");
    language::QueryParticles(record, {&from});
    return {interpreter::ResolveValue(context, from), interpreter::ResolveValue(context, record.object)};
}

// 「a1b22」から「[0-9]+」をパターン検索: every match, letter case ignored,
// each as a list item.
void findAll(language::StatementRecord& record, interpreter::HandlerContext& context)
{
    const PatternArguments arguments = patternArguments(record, context);
    const language::Pattern pattern(arguments.pattern, true);
    if (!pattern.isValid()) {
        interpreter::reportInvalidPattern(context, pattern);
        return;
    }
    QStringList matches;
    for (QRegularExpressionMatchIterator it = pattern.expression().globalMatch(arguments.text); it.hasNext();)
        matches.append(language::EscapeField(it.next().captured(0)));
    context.result() = matches.join(u',');
}

// 「x-y」から「(\w+)-(\w+)」をパターンサブマッチ: the groups of the first
// match, letter case respected; a group that took no part is empty, and
// without a match それ is empty.
void subMatches(language::StatementRecord& record, interpreter::HandlerContext& context)
{
    const PatternArguments arguments = patternArguments(record, context);
    const language::Pattern pattern(arguments.pattern, false);
    if (!pattern.isValid()) {
        // The number and what is wrong, as 「5017:missing closing parenthesis」.
        interpreter::ReportError(context,
                                 Message::PatternInvalid,
                                 platform::IconError,
                                 QString::number(pattern.errorNumber()) + u':' + pattern.expression().errorString());
        return;
    }
    const QRegularExpressionMatch match = pattern.expression().match(arguments.text);
    QStringList groups;
    if (match.hasMatch())
        for (int group = 1; group <= pattern.expression().captureCount(); ++group)
            groups.append(language::EscapeField(match.captured(group)));
    context.result() = groups.join(u',');
}

}  // namespace

void registerPatternCommands(interpreter::HandlerBindings& bindings)
{
    static constexpr interpreter::CommandRow Commands[] = {
        {u"パターン検索", &findAll},
        {u"パターンサブマッチ", &subMatches},
    };
    bindings.add(Commands);
}

}  // namespace qoz::commands
