/*
 * Turns a written style into a message-box style number. The text is first resolved against style
 * table 201. A numeric result is read as it is. Any other text is split at "+" or "＋", and each
 * piece is read as a number or looked up in the table. The positive values are added.
 */
#include "interpreter/message_box_words.h"

#include "interpreter/value_resolver.h"
#include "language/number_text.h"
#include "runtime/resource_table.h"

#include <QRegularExpression>

namespace qoz::interpreter {

namespace {

// The style words of message boxes.
constexpr int MessageBoxStyleWords = 201;

double styleSum(const QString& text)
{
    const runtime::ResourceTable& words = runtime::ResourceTable::get(MessageBoxStyleWords);
    double sum = 0;
    for (const QString& piece : text.split(QRegularExpression(QStringLiteral("[+＋]")))) {
        const QString word = piece.trimmed();
        const double value = language::IsNumericText(word) ? language::TextToNumber(word) : words.lookupNumber(word);
        // Only positive values count; a piece worth zero or less adds nothing.
        if (value > 0) sum += value;
    }
    return sum;
}

}  // namespace

int MessageBoxStyle(HandlerContext& context, const QString& written)
{
    if (written.isEmpty()) return 0;
    QString value = ResolveWithConstants(context, MessageBoxStyleWords, written);
    if (!value.isEmpty() && !language::IsNumericText(value)) value = QString::number(styleSum(value));
    qint32 style = 0;
    language::ToInt32(language::TextToNumber(value), style);
    return style;
}

}  // namespace qoz::interpreter
