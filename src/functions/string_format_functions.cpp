// 書式: a value formatted by format codes (see format_codes.h).

#include "functions/format_codes.h"
#include "functions/string_functions.h"

#include "interpreter/value_resolver.h"

namespace qoz::functions {

namespace {

// Splits the arguments into the value and then the codes, in that order, and returns whatever
// FormatByCodes makes of the pair.
void format(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    QString value;
    QString codes;
    interpreter::SplitValueList(context, arguments, true, {&value, &codes});
    result = FormatByCodes(value, codes);
}

}  // namespace

void registerStringFormatFunctions(interpreter::HandlerBindings& bindings)
{
    // A static table binds the name 書式 to format, and bindings.add takes the whole array at once.
    static constexpr interpreter::FunctionRow Functions[] = {
        {u"書式", &format},
    };
    bindings.add(Functions);
}

}  // namespace qoz::functions
