#include "functions/string_functions.h"

#include "interpreter/conditions.h"
#include "interpreter/value_resolver.h"

namespace qoz::functions {

namespace {

// 判別（condition, yes value, no value): both values are worked out first,
// whatever the condition gives.
void choose(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    QString condition;
    QString yes;
    QString no;
    interpreter::SplitValueList(context, arguments, false, {&condition, &yes, &no});
    const QString yesValue = interpreter::ResolveValue(context, yes);
    const QString noValue = interpreter::ResolveValue(context, no);
    result = interpreter::EvaluateCondition(context, 0, condition) ? yesValue : noValue;
}

}  // namespace

void registerChoiceFunction(interpreter::HandlerBindings& bindings)
{
    static constexpr interpreter::FunctionRow Functions[] = {
        {u"判別", &choose},
    };
    bindings.add(Functions);
}

}  // namespace qoz::functions
