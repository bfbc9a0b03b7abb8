#include "functions/string_functions.h"

#include "language/conditions.h"
#include "language/value_resolver.h"

namespace qoz::functions {

namespace {

// 判別（condition, yes value, no value): both values are worked out first,
// whatever the condition gives.
void choose(engine::HandlerContext& context, const QString& arguments, QString& result)
{
    QString condition;
    QString yes;
    QString no;
    language::SplitValueList(context, arguments, false, {&condition, &yes, &no});
    const QString yesValue = language::ResolveValue(context, yes);
    const QString noValue = language::ResolveValue(context, no);
    result = language::EvaluateCondition(context, 0, condition) ? yesValue : noValue;
}

}  // namespace

void registerChoiceFunction(interpreter::HandlerBindings& bindings)
{
    bindings.function(QStringLiteral("判別"), &choose);
}

}  // namespace qoz::functions
