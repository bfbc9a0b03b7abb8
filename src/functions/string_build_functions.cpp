// 改行, タブ, 繰り返せ, スペース, 区切れ and 繋げろ.

#include "functions/string_arguments.h"
#include "functions/string_functions.h"

#include "interpreter/value_resolver.h"
#include "interpreter/variables.h"
#include "language/list_text.h"
#include "language/number_text.h"
#include "language/structured_value.h"
#include "language/text_helpers.h"

namespace qoz::functions {

namespace {

// Texts longer than this are not built: the result would not fit a value.
constexpr qint64 LongestBuiltText = qint64(1) << 28;

// Marks the separator's places while the rest of the text is escaped.
constexpr QChar SeparatorMark(u'\x03');

void lineBreak(interpreter::HandlerContext&, const QString&, QString& result)
{
    result = QStringLiteral("\r\n");
}

void tab(interpreter::HandlerContext&, const QString&, QString& result)
{
    result = QStringLiteral("\t");
}

void repeat(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    qint32 count = 0;
    QString text;
    interpreter::SplitValueList(context, arguments, true, {&count, &text});
    if (count < 0 || qint64(count) * text.size() > LongestBuiltText) return;
    result = text.repeated(count);
}

void spaces(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    const qint32 count = wholeInt32(context, arguments);
    if (count < 0 || count > LongestBuiltText) return;
    result = QString(count, u' ');
}

// The text as a list: its own separators and line breaks escaped, the
// separator's places turned into ",".
void split(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    QString text;
    QString separator;
    interpreter::SplitValueList(context, arguments, true, {&text, &separator});
    if (!separator.isEmpty()) text.replace(separator, QString(SeparatorMark));
    result = language::EscapeField(text);
    result.replace(SeparatorMark, u',');
}

// The list's items, unescaped, joined by the separator: undoes 区切れ.
void join(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    using Shape = language::StructuredValue::Shape;
    QString separator;
    interpreter::TableArgument list = interpreter::TableArgument::first(context, arguments, {&separator});
    // A list that keeps its cells is not split again.
    const language::StructuredValue* cells = list.structured(Shape::Cells);
    QStringList items = cells ? QStringList(cells->parts().begin(), cells->parts().end())
                              : language::FoldListSeparators(list.text()).split(u',');
    for (QString& item : items)
        if (!language::IsNumericText(item)) item = language::UnescapeField(item);
    result = items.join(separator);
}

}  // namespace

void registerStringBuildFunctions(interpreter::HandlerBindings& bindings)
{
    static constexpr interpreter::FunctionRow Functions[] = {
        {u"改行", &lineBreak},
        {u"タブ", &tab},
        {u"繰り返せ", &repeat},
        {u"スペース", &spaces},
        {u"区切れ", &split},
        {u"繋げろ", &join},
    };
    bindings.add(Functions);
}

}  // namespace qoz::functions
