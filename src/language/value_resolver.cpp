#include "language/value_resolver.h"

#include "language/text_helpers.h"
#include "language/variables.h"

namespace qoz::language {

// Quotes and plain variable names only; "＆", templates, arithmetic and
// function calls come with the expression evaluator.
QString ResolveValue(engine::HandlerContext& context, const QString& text)
{
    QString trimmed = text;
    while (trimmed.startsWith(u' ')) trimmed.remove(0, 1);
    while (trimmed.endsWith(u' ')) trimmed.chop(1);
    if (trimmed.size() >= 2 && trimmed.startsWith(u'「') && trimmed.endsWith(u'」'))
        return trimmed.mid(1, trimmed.size() - 2);
    QString value;
    if (!trimmed.isEmpty() && ReadVariable(context, trimmed, QString(), value)) return value;
    return trimmed;
}

}  // namespace qoz::language
