// 並び替え: the items of a list variable, or the rows of a table variable by
// one of its columns, put in the order a word names.

#include "commands/item_order.h"
#include "commands/search_commands.h"

#include "interpreter/handler.h"
#include "interpreter/message_reporting.h"
#include "interpreter/value_resolver.h"
#include "interpreter/variables.h"
#include "language/kana_width.h"
#include "language/list_text.h"
#include "language/number_text.h"
#include "language/structured_value.h"
#include "language/text_helpers.h"
#include "platform/message_box_style.h"
#include "platform/reading_service.h"

#include <QDate>

#include <optional>

namespace qoz::commands {

using runtime::Message;

namespace {

const QString LineBreak = QStringLiteral("\r\n");

// What the を argument names: a variable and, with "の" and "N列目", the
// column whose cells order a table's rows.
struct SortTarget {
    QString name;
    std::optional<double> column;
};

SortTarget sortTarget(interpreter::HandlerContext& context, const QString& text)
{
    SortTarget target{text, std::nullopt};
    if (interpreter::FindVariable(context, text)) return target;
    const qsizetype no = text.indexOf(u'の');
    if (no < 0) return target;
    target.name = language::trimSpaces(QStringView(text).left(no));
    QStringView column = QStringView(text).mid(no + 1);
    if (column.endsWith(u"列目")) column.chop(2);
    target.column = language::TextToNumber(interpreter::ResolveValue(context, column.toString()));
    return target;
}

// The items to order: a list's items (unescaped), or a table's lines as
// they stand with the key cell of each (unescaped; an empty line's key is
// empty).
struct Items {
    bool list = false;
    std::vector<QString> lines;  // a table's
    std::vector<QString> keys;
};

// False when a non-empty line has no cell `column`.
bool tableItems(const QString& value, qint64 column, Items& items)
{
    for (const QString& line : value.split(LineBreak)) {
        QStringView cell;
        if (!line.isEmpty() && !language::CellOfRow(line, column, cell)) return false;
        items.keys.push_back(line.isEmpty() ? QString() : language::UnescapeField(cell));
        items.lines.push_back(line);
    }
    return true;
}

// The positions of the keys in the order `word` names; nullopt when the
// readings 漢字順 needs cannot be had (reported).
std::optional<std::vector<qsizetype>> orderOf(interpreter::HandlerContext& context, const QString& word,
                                              const std::vector<QString>& keys)
{
    const auto count = qsizetype(keys.size());
    switch (OrderOfWord(word)) {
    case ItemOrder::Random:
        return RandomOrder(count, context.random());
    case ItemOrder::Dates:
        return DateOrder(keys, QDate::currentDate().year());
    case ItemOrder::SmallestFirst:
        return NumberOrder(keys, false);
    case ItemOrder::LargestFirst:
        return NumberOrder(keys, true);
    case ItemOrder::Reversed:
        return ReversedOrder(count);
    case ItemOrder::Names:
        return NameOrder(keys, false);
    case ItemOrder::NamesDescending:
        return NameOrder(keys, true);
    case ItemOrder::Readings: {
        platform::ReadingService& service = platform::ReadingService::instance();
        std::vector<QString> readings(keys.size());
        for (size_t i = 0; i < keys.size(); ++i) {
            if (!service.reading(keys[i], readings[i])) {
                interpreter::ReportError(context, Message::ReadingServiceMissing, platform::IconError);
                return std::nullopt;
            }
            // Katakana and hiragana spellings of one word read alike.
            readings[i] = language::toHiragana(readings[i]);
        }
        return NameOrder(readings, false);
    }
    case ItemOrder::Unchanged:
        break;
    }
    return KeptOrder(count);
}

// 「Aを小さい順に並び替え」「表の2列目を名前順に並び替え」: a variable that
// does not exist is left alone.
void sortItems(language::StatementRecord& record, interpreter::HandlerContext& context)
{
    const SortTarget target = sortTarget(context, record.object);
    QString value;
    if (!interpreter::ReadVariable(context, target.name, QString(), value)) return;
    if (value.endsWith(LineBreak)) value.chop(LineBreak.size());

    Items items;
    if (!target.column && !value.contains(LineBreak)) {
        items.list = true;
        for (const QString& item : language::FoldListSeparators(value).split(u','))
            items.keys.push_back(language::UnescapeField(item));
    } else {
        const double column = target.column.value_or(1);
        qint32 wholeColumn = 0;
        if (!language::ToInt32(column, wholeColumn) || wholeColumn < 1 || !tableItems(value, wholeColumn, items)) {
            interpreter::ReportError(
                context, Message::NoSuchColumn, platform::IconInformation, language::FormatNumber(column));
            return;
        }
    }

    const auto order = orderOf(context, interpreter::ResolveValue(context, record.target), items.keys);
    if (!order) return;
    QString sorted;
    for (size_t i = 0; i < order->size(); ++i) {
        const auto at = size_t((*order)[i]);
        if (i > 0) sorted += items.list ? QStringView(u",") : QStringView(LineBreak);
        sorted += items.list ? language::EscapeField(items.keys[at]) : items.lines[at];
    }
    interpreter::StoreVariable(context, target.name, sorted);
}

}  // namespace

void registerSortCommand(interpreter::HandlerBindings& bindings)
{
    static constexpr interpreter::CommandRow Commands[] = {
        {u"並び替え", &sortItems},
    };
    bindings.add(Commands);
}

}  // namespace qoz::commands
