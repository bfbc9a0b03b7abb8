// 左, 右, 真ん中, 後ろから左, 取り出せ, 情報, 一行だけ and the trimming
// functions. Positions and counts are characters from 1: a character outside
// the basic plane is one and is never cut in half.

#include "functions/string_arguments.h"
#include "functions/string_functions.h"

#include "interpreter/handler.h"
#include "interpreter/message_reporting.h"
#include "interpreter/value_resolver.h"
#include "interpreter/variables.h"
#include "language/characters.h"
#include "language/list_text.h"
#include "language/structured_value.h"
#include "language/text_helpers.h"
#include "platform/message_box_style.h"

namespace qoz::functions {

using runtime::Message;

namespace {

// 左 and 右: a negative count is reported with the count itself.
bool countIsUsable(interpreter::HandlerContext& context, qint32 count)
{
    if (count >= 0) return true;
    interpreter::ReportError(context, Message::NegativeNumber, platform::IconWarning, QString::number(count));
    return false;
}

void left(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    QString text;
    qint32 count = 0;
    interpreter::SplitValueList(context, arguments, true, {&text, &count});
    if (countIsUsable(context, count)) result = language::leftCharacters(text, count);
}

void right(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    QString text;
    qint32 count = 0;
    interpreter::SplitValueList(context, arguments, true, {&text, &count});
    if (countIsUsable(context, count)) result = language::rightCharacters(text, count);
}

void middle(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    // A single argument has no start at all.
    if (language::NextListSeparator(arguments) == 0) return;
    QString text;
    qint32 start = 0;
    qint32 length = 0;
    interpreter::SplitValueList(context, arguments, true, {&text, &start, &length});
    // The particle form hands over an empty third item when 文字だけ is not
    // given: that runs to the end like the two-item comma form.
    const QStringList items = interpreter::ValueListItems(arguments);
    const bool hasLength = items.size() >= 3 && !items[2].trimmed().isEmpty();
    if (start < 1 || (hasLength && length < 0)) {
        interpreter::ReportError(context, Message::NumberOutOfRange, platform::IconWarning);
        return;
    }
    if (start > language::characterCount(text)) return;
    result = language::middleCharacters(text, start - 1, hasLength ? length : -1);
}

void leftFromEnd(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    QString text;
    qint32 count = 0;
    interpreter::SplitValueList(context, arguments, true, {&text, &count});
    const qint64 keep = qint64(language::characterCount(text)) - count;
    if (keep <= 0) return;
    result = language::leftCharacters(text, qsizetype(keep));
}

// The text between the n-th start mark and the first end mark after it. The
// end mark is searched from the character right after the start mark, so two
// marks side by side enclose an empty field.
void extract(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    qint32 n = 0;
    QString text;
    QString startMark;
    QString endMark;
    interpreter::SplitValueList(context, arguments, true, {&n, &text, &startMark, &endMark});
    const int found = language::FindNthOccurrence(text, startMark, n);
    if (found == 0) return;
    const qsizetype from = found - 1 + startMark.size();
    const qsizetype end = text.indexOf(endMark, from);
    if (end < 0) return;
    result = text.mid(from, end - from);
}

void listItem(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    QString list;
    qint32 n = 0;
    interpreter::SplitValueList(context, arguments, true, {&list, &n});
    const QStringList items = interpreter::ValueListItems(list);
    if (n >= 1 && n <= items.size()) result = items[n - 1];
}

// A variable read line by line keeps its lines, so the next line costs no
// new reading of the whole text.
void oneLine(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    using Shape = language::StructuredValue::Shape;
    qint16 n = 0;
    interpreter::TableArgument text = interpreter::TableArgument::first(context, arguments, {&n}, Shape::Rows);
    if (const language::StructuredValue* lines = text.structured(Shape::Rows)) {
        if (n >= 1 && n <= qsizetype(lines->parts().size())) result = lines->parts()[n - 1];
        return;
    }
    const QStringList lines = text.text().split(QStringLiteral("\r\n"));
    if (n >= 1 && n <= lines.size()) result = lines[n - 1];
}

// Only the half-width space is trimmed; the full-width one stays.
qsizetype leadingSpaces(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ') ++i;
    return i;
}

qsizetype trailingSpaces(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[text.size() - 1 - i] == u' ') ++i;
    return i;
}

void trimBoth(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    const QString text = wholeText(context, arguments);
    const qsizetype head = leadingSpaces(text);
    if (head == text.size()) return;
    result = text.mid(head, text.size() - head - trailingSpaces(text));
}

void trimStart(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    const QString text = wholeText(context, arguments);
    result = text.mid(leadingSpaces(text));
}

void trimEnd(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    const QString text = wholeText(context, arguments);
    result = text.left(text.size() - trailingSpaces(text));
}

}  // namespace

void registerStringCutFunctions(interpreter::HandlerBindings& bindings)
{
    static constexpr interpreter::FunctionRow Functions[] = {
        {u"左", &left},
        {u"右", &right},
        {u"真ん中", &middle},
        {u"後ろから左", &leftFromEnd},
        {u"取り出せ", &extract},
        {u"情報", &listItem},
        {u"一行だけ", &oneLine},
        {u"スペース削除", &trimBoth},
        {u"左のスペース削除", &trimStart},
        {u"右のスペース削除", &trimEnd},
    };
    bindings.add(Functions);
}

}  // namespace qoz::functions
