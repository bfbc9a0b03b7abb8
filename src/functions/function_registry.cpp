/*
 * Fills a set of handler bindings with the built-in function groups by calling each group's
 * registration function in turn on the same bindings.
 */
#include "functions/function_registry.h"

#include "functions/date_functions.h"
#include "functions/dictionary_functions.h"
#include "functions/encoding_functions.h"
#include "functions/numeric_functions.h"
#include "functions/result_functions.h"
#include "functions/string_functions.h"
#include "functions/system_functions.h"
#include "functions/table_functions.h"

namespace qoz::functions {

void registerFunctions(interpreter::HandlerBindings& bindings)
{
    registerResultFunctions(bindings);
    registerDictionaryFunctions(bindings);
    registerStringFunctions(bindings);
    // Besides its own table, the numeric registration also adds the bit-and-base and colour
    // functions.
    registerNumericFunctions(bindings);
    registerDateFunctions(bindings);
    registerTableFunctions(bindings);
    registerEncodingFunctions(bindings);
    registerSystemFunctions(bindings);
}

}  // namespace qoz::functions
