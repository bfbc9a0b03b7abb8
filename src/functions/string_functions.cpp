/*
 * Holds two argument readers that the string function files share, and registers the string
 * function groups through one call. wholeText resolves the whole argument text as a single value.
 * wholeInt32 reads that value as a 32-bit integer.
 */
#include "functions/string_functions.h"

#include "functions/string_arguments.h"

#include "interpreter/handler_failure.h"
#include "interpreter/value_resolver.h"
#include "language/number_text.h"

namespace qoz::functions {

QString wholeText(interpreter::HandlerContext& context, const QString& arguments)
{
    return interpreter::ResolveValue(context, arguments);
}

qint32 wholeInt32(interpreter::HandlerContext& context, const QString& arguments)
{
    const QString value = wholeText(context, arguments);
    qint32 number = 0;
    // A text that is not numeric gives 0 rather than an error, so "abc" yields 0.
    if (!language::IsNumericText(value)) return 0;
    // A numeric text outside the qint32 range, such as 3000000000, throws NumericOverflow instead
    // of wrapping or clamping.
    if (!language::ToInt32(language::TextToNumber(value), number)) throw interpreter::NumericOverflow();
    return number;
}

void registerStringFunctions(interpreter::HandlerBindings& bindings)
{
    registerStringCutFunctions(bindings);
    registerStringSearchFunctions(bindings);
    registerStringConvertFunctions(bindings);
    registerStringBuildFunctions(bindings);
    registerStringFormatFunctions(bindings);
    registerChoiceFunction(bindings);
}

}  // namespace qoz::functions
