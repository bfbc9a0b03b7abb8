/*
 * Registers 辞書, which gives a dictionary's value for one key, and 辞書一覧, which lists a dictionary's
 * keys. Both pass the dictionary text to the language layer and return its answer.
 */
#include "functions/dictionary_functions.h"

#include "interpreter/value_resolver.h"
#include "language/dictionary.h"

namespace qoz::functions {

namespace {

// 辞書（色辞書,「りんご」）
void dictionaryValue(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    QString dictionary;
    QString key;
    // Two list items, the dictionary first and then the key.
    interpreter::SplitValueList(context, arguments, true, {&dictionary, &key});
    result = language::DictionaryGet(dictionary, key);
}

// 辞書一覧（色辞書）
void dictionaryKeys(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    // The whole argument text is resolved as one value and used as the dictionary.
    result = language::DictionaryKeys(interpreter::ResolveValue(context, arguments));
}

}  // namespace

void registerDictionaryFunctions(interpreter::HandlerBindings& bindings)
{
    static constexpr interpreter::FunctionRow Functions[] = {
        {u"辞書", &dictionaryValue},
        {u"辞書一覧", &dictionaryKeys},
    };
    bindings.add(Functions);
}

}  // namespace qoz::functions
