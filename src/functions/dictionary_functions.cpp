#include "functions/dictionary_functions.h"

#include "language/dictionary.h"
#include "language/value_resolver.h"

namespace qoz::functions {

namespace {

// 辞書（色辞書,「りんご」）
void dictionaryValue(engine::HandlerContext& context, const QString& arguments, QString& result)
{
    QString dictionary;
    QString key;
    language::SplitValueList(context, arguments, true, {&dictionary, &key});
    result = language::DictionaryGet(dictionary, key);
}

// 辞書一覧（色辞書）
void dictionaryKeys(engine::HandlerContext& context, const QString& arguments, QString& result)
{
    result = language::DictionaryKeys(language::ResolveValue(context, arguments));
}

}  // namespace

void registerDictionaryFunctions(interpreter::HandlerBindings& bindings)
{
    bindings.function(QStringLiteral("辞書"), &dictionaryValue);
    bindings.function(QStringLiteral("辞書一覧"), &dictionaryKeys);
}

}  // namespace qoz::functions
