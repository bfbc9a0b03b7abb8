// 探せ, 後ろから探せ, いくつ, 行数, 文字数, 置き換え and パターン置き換え.
// Plain searches compare exactly; patterns ignore letter case.

#include "functions/string_arguments.h"
#include "functions/string_functions.h"
#include "interpreter/message_reporting.h"
#include "language/characters.h"
#include "language/pattern.h"

#include "interpreter/handler.h"
#include "interpreter/value_resolver.h"
#include "interpreter/variables.h"
#include "language/structured_value.h"

namespace qoz::functions {

namespace {

QString number(qsizetype value)
{
    return QString::number(value);
}

// The character position of a match at a UTF-16 index, or 0 for none.
QString positionOf(const QString& text, qsizetype unit)
{
    return number(unit < 0 ? 0 : language::characterOfUnit(text, unit) + 1);
}

// The position of `part` at or after `start`; a start below 1 is no search.
// Positions count characters, a character outside the basic plane as one.
void find(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    qint32 start = 0;
    QString text;
    QString part;
    interpreter::SplitValueList(context, arguments, true, {&start, &text, &part});
    if (start < 1) return;
    if (start > language::characterCount(text)) {
        result = number(0);
        return;
    }
    if (part.isEmpty()) {
        result = number(start);
        return;
    }
    result = positionOf(text, text.indexOf(part, language::unitOfCharacter(text, start - 1)));
}

// The last `part` that ends at or before `start`; 0 (or nothing) searches
// the whole text.
void findFromEnd(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    QString text;
    QString part;
    qint32 start = 0;
    interpreter::SplitValueList(context, arguments, true, {&text, &part, &start});
    if (start < 0) return;
    const qsizetype count = language::characterCount(text);
    const qsizetype end = (start == 0 || start > count) ? count : start;
    if (part.isEmpty()) {
        result = number(end);
        return;
    }
    const qsizetype from = language::unitOfCharacter(text, end) - part.size();
    result = from < 0 ? number(0) : positionOf(text, text.lastIndexOf(part, from));
}

// The pieces at the separator, minus one.
void howMany(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    QString text;
    QString separator;
    interpreter::SplitValueList(context, arguments, true, {&text, &separator});
    if (text.isEmpty() || separator.isEmpty()) {
        result = number(0);
        return;
    }
    result = number(text.split(separator).size() - 1);
}

// A text read line by line is counted once and kept as its lines.
void lineCount(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    interpreter::TableArgument text(context, arguments, language::StructuredValue::Shape::Rows);
    const language::StructuredValue* form = text.structured(language::StructuredValue::Shape::Rows);
    if (!form) form = text.structured(language::StructuredValue::Shape::Cells);
    result = number(form ? form->lineBreaks() + 1 : text.text().count(QStringLiteral("\r\n")) + 1);
}

void length(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    result = number(language::characterCount(wholeText(context, arguments)));
}

void replaceAll(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    QString text;
    QString before;
    QString after;
    interpreter::SplitValueList(context, arguments, true, {&text, &before, &after});
    if (!before.isEmpty()) text.replace(before, after);
    result = text;
}

// The first match only, letter case ignored.
void patternReplace(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    QString text;
    QString patternText;
    QString replacement;
    interpreter::SplitValueList(context, arguments, true, {&text, &patternText, &replacement});
    const language::Pattern pattern(patternText);
    if (!pattern.isValid()) {
        interpreter::reportInvalidPattern(context, pattern);
        return;
    }
    result = pattern.replace(text, replacement, false);
}

}  // namespace

void registerStringSearchFunctions(interpreter::HandlerBindings& bindings)
{
    static constexpr interpreter::FunctionRow Functions[] = {
        {u"探せ", &find},
        {u"後ろから探せ", &findFromEnd},
        {u"いくつ", &howMany},
        {u"行数", &lineCount},
        {u"文字数", &length},
        {u"置き換え", &replaceAll},
        {u"パターン置き換え", &patternReplace},
    };
    bindings.add(Functions);
}

}  // namespace qoz::functions
