#include "functions/table_functions.h"

#include "interpreter/conditions.h"
#include "interpreter/handler.h"
#include "interpreter/handler_failure.h"
#include "interpreter/message_reporting.h"
#include "interpreter/progress.h"
#include "interpreter/value_resolver.h"
#include "interpreter/variables.h"
#include "language/list_text.h"
#include "language/number_text.h"
#include "language/structured_value.h"
#include "language/text_helpers.h"
#include "platform/message_box_style.h"

#include <QStringList>

#include <cmath>
#include <optional>

namespace qoz::functions {

using runtime::Message;

namespace {

using interpreter::HandlerContext;
using language::FoldListSeparators;

const QString LineBreak = QStringLiteral("\r\n");

// The rows of a folded table. One CR LF that ends the table ends its last
// row and is kept apart, so that a table read from a file has no empty row
// at its end.
struct Rows {
    QStringList rows;
    bool terminated = false;
};

Rows splitRows(const QString& table)
{
    Rows result;
    QString text = table;
    result.terminated = text.endsWith(LineBreak);
    if (result.terminated) text.chop(2);
    result.rows = text.split(LineBreak);
    return result;
}

QString joinRows(const Rows& rows)
{
    if (rows.rows.isEmpty()) return QString();
    return rows.rows.join(LineBreak) + (rows.terminated ? LineBreak : QString());
}

// The values of column k: cell k of every row (an empty text for a row
// without it), or for k 0 every item of the whole text split at ",". An
// empty table has no values.
QStringList columnValues(const QString& table, int k)
{
    if (table.isEmpty()) return {};
    if (k == 0) return table.split(u',');
    QStringList values;
    for (const QString& row : splitRows(table).rows) {
        const QStringList cells = row.split(u',');
        values.append(k >= 1 && k <= cells.size() ? cells[k - 1] : QString());
    }
    return values;
}

using interpreter::TableArgument;
using Shape = language::StructuredValue::Shape;

// Whether a table's text ends with the CR LF that ends its last row.
bool terminated(const language::StructuredValue& form)
{
    const QString& last = form.parts().back();
    return form.shape() == Shape::Rows ? form.parts().size() > 1 && last.isEmpty() : last.endsWith(LineBreak);
}

// Whether the text, less one CR LF that ends it, is empty.
bool emptyTable(const language::StructuredValue& form)
{
    const std::vector<QString>& parts = form.parts();
    if (form.shape() == Shape::Rows) return parts.size() <= 2 && parts.front().isEmpty() && parts.back().isEmpty();
    return parts.size() == 1 && (parts.front().isEmpty() || parts.front() == LineBreak);
}

// columnValues without joining and splitting the text again when the table
// has the structured form that holds the values.
QStringList columnValues(TableArgument& table, int k)
{
    if (k == 0) {
        if (const language::StructuredValue* cells = table.structured(Shape::Cells)) {
            if (cells->empty()) return {};
            return QStringList(cells->parts().begin(), cells->parts().end());
        }
    } else if (const language::StructuredValue* rows = table.structured(Shape::Rows)) {
        if (rows->empty()) return {};
        const qsizetype count = qsizetype(rows->parts().size()) - (terminated(*rows) ? 1 : 0);
        QStringList values;
        values.reserve(count);
        for (qsizetype row = 0; row < count; ++row) {
            QStringView cell;
            values.append(language::CellOfRow(rows->parts()[row], k, cell) ? cell.toString() : QString());
        }
        return values;
    }
    return columnValues(FoldListSeparators(table.text()), k);
}

QString positionList(const QList<int>& positions)
{
    QStringList texts;
    for (int p : positions) texts.append(QString::number(p));
    return texts.join(u',');
}

// A place word: "n行目" names a row, "n列目" a column, a bare n an item of a
// one-row list.
struct Place {
    enum Kind { Row, Column, Item } kind = Item;
    double number = 0;
};

std::optional<Place> placeWord(HandlerContext& context, const QString& text)
{
    if (text.endsWith(u"行目")) return Place{Place::Row, interpreter::ToNumber(context, text.chopped(2))};
    if (text.endsWith(u"列目")) return Place{Place::Column, interpreter::ToNumber(context, text.chopped(2))};
    return std::nullopt;
}

// The place of a text as written (`resolved` false: the number in front of
// the word is resolved, a bare text is resolved as a whole) or of a value.
Place readPlace(HandlerContext& context, const QString& text, bool resolved)
{
    const QString trimmed = language::trimSpaces(text);
    if (auto place = placeWord(context, trimmed)) return *place;
    if (resolved) return Place{Place::Item, language::TextToNumber(trimmed)};
    const QString value = language::trimSpaces(interpreter::ResolveValue(context, trimmed));
    if (auto place = placeWord(context, value)) return *place;
    return Place{Place::Item, language::TextToNumber(value)};
}

int wholeNumber(double number)
{
    qint32 whole = 0;
    if (!language::ToInt32(number, whole)) throw interpreter::NumericOverflow();
    return whole;
}

void reportMissingRow(HandlerContext& context, double number)
{
    interpreter::ReportError(
        context, Message::NoSuchRow, platform::IconInformation, language::FormatNumber(number));
}

void reportMissingColumn(HandlerContext& context, double number)
{
    interpreter::ReportError(
        context, Message::NoSuchColumn, platform::IconInformation, language::FormatNumber(number));
}

QString resolvedTable(HandlerContext& context, const QString& text)
{
    return FoldListSeparators(interpreter::ResolveValue(context, text));
}

// 配列数: rows ("行"), items of a one-row list ("列") or cells.
QString countOf(qsizetype commas, qsizetype breaks, const QString& direction)
{
    if (direction == u"行") return QString::number(breaks + 1);
    if (direction == u"列") return QString::number(commas + 1);
    return QString::number(commas + breaks + 1);
}

void tableCount(HandlerContext& context, const QString& arguments, QString& result)
{
    QString direction;
    TableArgument table = TableArgument::first(context, arguments, {&direction});
    // A list knows its cells and line breaks; a table its rows.
    const language::StructuredValue* form = table.structured(Shape::Cells);
    if (!form && direction == u"行") form = table.structured(Shape::Rows);
    if (form) {
        const bool ends = terminated(*form);
        const qsizetype commas = form->shape() == Shape::Cells ? qsizetype(form->parts().size()) - 1 : 0;
        result = emptyTable(*form) ? QStringLiteral("0")
                                   : countOf(commas, form->lineBreaks() - (ends ? 1 : 0), direction);
        return;
    }
    QString text = FoldListSeparators(table.text());
    if (text.endsWith(LineBreak)) text.chop(2);
    if (text.isEmpty()) {
        result = QStringLiteral("0");
        return;
    }
    result = countOf(text.count(u','), text.count(LineBreak), direction);
}

void takeColumn(HandlerContext& context, const QString& arguments, QString& result)
{
    qint16 k = 0;
    TableArgument table = TableArgument::first(context, arguments, {&k});
    result = columnValues(table, k).join(u',');
}

// Long table work tells the progress procedure how far it has come.
class TableProgress {
public:
    TableProgress(HandlerContext& context, qsizetype total) : context_(context), total_(double(total))
    {
        interpreter::beginProgress(context_);
    }
    void done(qsizetype count) { interpreter::ReportProgress(context_, double(count), total_); }

private:
    HandlerContext& context_;
    double total_;
};

// 配列検索: positions of the values that contain the text, or with the mode
// 完全一致 that equal it. The text is escaped so that it matches escaped cells.
void tableSearch(HandlerContext& context, const QString& arguments, QString& result)
{
    QString text;
    qint16 k = 0;
    QString mode;
    TableArgument table = TableArgument::first(context, arguments, {&text, &k, &mode});
    const QString needle = language::EscapeField(text);
    const bool exact = mode == u"完全一致";
    const QStringList values = columnValues(table, k);
    TableProgress progress(context, values.size());
    QList<int> hits;
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (exact ? values[i] == needle : values[i].contains(needle)) hits.append(int(i + 1));
        progress.done(i + 1);
    }
    result = positionList(hits);
}

// 配列取り出し: the values that contain the text, or with a mode beginning
// 一致しない those that do not.
void tableFilter(HandlerContext& context, const QString& arguments, QString& result)
{
    QString text;
    qint32 k32 = 0;
    QString mode;
    TableArgument table = TableArgument::first(context, arguments, {&text, &k32, &mode});
    qint16 k = 0;
    if (!language::ToInt16(k32, k)) throw interpreter::NumericOverflow();
    const bool rejecting = mode.left(5) == u"一致しない";
    QStringList chosen;
    for (const QString& value : columnValues(table, k)) {
        if (value.contains(text) != rejecting) chosen.append(value);
    }
    result = language::EscapedList(chosen);
}

// 配列判別: positions of the values for which the condition holds. The
// condition is resolved once; while it is evaluated for a value, それ is the
// value unescaped.
void tableSelect(HandlerContext& context, const QString& arguments, QString& result)
{
    QString condition;
    qint16 k = 0;
    TableArgument table = TableArgument::first(context, arguments, {&condition, &k});
    const QStringList values = columnValues(table, k);
    TableProgress progress(context, values.size());
    QList<int> hits;
    for (qsizetype i = 0; i < values.size(); ++i) {
        context.result() = language::UnescapeField(values[i]);
        if (interpreter::EvaluateCondition(context, 0, condition)) hits.append(int(i + 1));
        progress.done(i + 1);
    }
    result = positionList(hits);
}

// 配列削除: the table without a row, a column or an item. The place is read
// as written.
void tableDelete(HandlerContext& context, const QString& arguments, QString& result)
{
    QString tableText;
    QString placeText;
    interpreter::SplitValueList(context, arguments, false, {&tableText, &placeText});
    const QString table = resolvedTable(context, tableText);
    const Place place = readPlace(context, placeText, false);
    const int n = wholeNumber(place.number);

    switch (place.kind) {
    case Place::Column: {
        if (n - 1 < 0) return reportMissingColumn(context, place.number);
        Rows rows = splitRows(table);
        for (QString& row : rows.rows) {
            QStringList cells = row.split(u',');
            if (n - 1 < cells.size()) cells.removeAt(n - 1);
            row = cells.join(u',');
        }
        result = joinRows(rows);
        return;
    }
    case Place::Row: {
        Rows rows = splitRows(table);
        if (n < 1 || n > rows.rows.size()) return reportMissingRow(context, place.number);
        rows.rows.removeAt(n - 1);
        result = joinRows(rows);
        return;
    }
    case Place::Item: {
        QStringList items = table.split(u',');
        if (n < 1 || n > items.size()) return reportMissingColumn(context, place.number);
        items.removeAt(n - 1);
        result = items.join(u',');
        return;
    }
    }
}

// 配列挿入: the text inserted before a row, a column or an item.
void tableInsert(HandlerContext& context, const QString& arguments, QString& result)
{
    QString table;
    QString placeText;
    QString insert;
    interpreter::SplitValueList(context, arguments, true, {&table, &placeText, &insert});
    table = FoldListSeparators(table);
    insert = FoldListSeparators(insert);
    if (table.isEmpty()) {
        result = insert;
        return;
    }
    const Place place = readPlace(context, placeText, true);
    const int n = wholeNumber(place.number);

    switch (place.kind) {
    case Place::Column: {
        const int b = n - 1;
        if (b < 0) return reportMissingColumn(context, place.number);
        const QStringList items = insert.split(u',');
        Rows rows = splitRows(table);
        const qsizetype count = qMax(rows.rows.size(), items.size());
        while (rows.rows.size() < count) rows.rows.append(QString());
        for (qsizetype i = 0; i < count; ++i) {
            QStringList cells = rows.rows[i].split(u',');
            if (i < items.size() && cells.size() >= b + 1) {
                cells.insert(b, items[i]);
            } else {
                while (cells.size() < b + 1) cells.append(QString());
                if (i < items.size()) cells[b] = items[i];
            }
            rows.rows[i] = cells.join(u',');
        }
        result = joinRows(rows);
        return;
    }
    case Place::Row: {
        if (n < 1) return reportMissingRow(context, place.number);
        Rows rows = splitRows(table);
        if (n - 1 < rows.rows.size())
            rows.rows.insert(n - 1, insert);
        else
            rows.rows.append(insert);
        result = joinRows(rows);
        return;
    }
    case Place::Item: {
        if (n < 1) return reportMissingColumn(context, place.number);
        QStringList items = table.split(u',');
        if (n - 1 < items.size())
            items.insert(n - 1, insert);
        else
            items.append(insert);
        result = items.join(u',');
        return;
    }
    }
}

// The value of the expression for one cell: それ is the cell unescaped, the
// value goes back escaped.
QString processCell(HandlerContext& context, const QString& expression, const QString& cell)
{
    context.result() = cell;
    return language::EscapeField(interpreter::ResolveValue(context, expression));
}

// 配列処理: every cell of a column, a row or a one-row list replaced by the
// expression's value for it.
void tableProcess(HandlerContext& context, const QString& arguments, QString& result)
{
    QString tableText;
    QString placeText;
    QString expression;
    interpreter::SplitValueList(context, arguments, false, {&tableText, &placeText, &expression});
    const QString table = resolvedTable(context, tableText);
    const Place place = readPlace(context, interpreter::ResolveValue(context, placeText), true);

    switch (place.kind) {
    case Place::Column: {
        const int k = wholeNumber(place.number) - 1;
        if (k < 0) return reportMissingColumn(context, place.number);
        Rows rows = splitRows(table);
        TableProgress progress(context, rows.rows.size());
        qsizetype done = 0;
        for (QString& row : rows.rows) {
            QStringList cells = row.split(u',');
            if (k >= cells.size()) {
                interpreter::ReportError(context,
                                         Message::PleaseSpecifyCorrectly,
                                         platform::IconInformation,
                                         QStringLiteral("対象となる場所"));
                result.clear();
                return;
            }
            cells[k] = processCell(context, expression, language::UnescapeField(cells[k]));
            row = cells.join(u',');
            progress.done(++done);
        }
        result = joinRows(rows);
        return;
    }
    case Place::Row: {
        Rows rows = splitRows(table);
        const int n = wholeNumber(place.number);
        if (n < 1 || n > rows.rows.size()) return reportMissingRow(context, place.number);
        QStringList cells = rows.rows[n - 1].split(u',');
        TableProgress progress(context, cells.size());
        qsizetype done = 0;
        for (QString& cell : cells) {
            cell = processCell(context, expression, language::UnescapeField(cell));
            progress.done(++done);
        }
        rows.rows[n - 1] = cells.join(u',');
        result = joinRows(rows);
        return;
    }
    case Place::Item: {
        const QString inner = language::StripDelimiters(language::trimSpaces(expression), u"「", u"」");
        QStringList items = table.split(u',');
        TableProgress progress(context, items.size());
        qsizetype done = 0;
        for (QString& item : items) {
            item = processCell(context, inner, language::IsNumericText(item) ? item : language::UnescapeField(item));
            progress.done(++done);
        }
        result = items.join(u',');
        return;
    }
    }
}

double columnSum(const QStringList& values)
{
    double sum = 0;
    for (const QString& value : values) sum += language::TextToNumber(value);
    return sum;
}

void tableSum(HandlerContext& context, const QString& arguments, QString& result)
{
    qint16 k = 0;
    TableArgument table = TableArgument::first(context, arguments, {&k});
    result = language::FormatNumber(columnSum(columnValues(table, k)));
}

// 平均: the sum over every value, the empty ones included in the count.
void tableAverage(HandlerContext& context, const QString& arguments, QString& result)
{
    qint32 k = 0;
    TableArgument table = TableArgument::first(context, arguments, {&k});
    const QStringList values = columnValues(table, k);
    if (values.isEmpty()) return;
    result = language::FormatNumber(columnSum(values) / double(values.size()));
}

// 偏差値: each value's deviation score 50 + 10·(x − m) / s, to two decimals,
// with the mean m and the standard deviation s of the population. A value
// that is no number counts in the number of values but adds nothing to the
// sums and stays as it is; when every value is the same the values are
// returned unchanged.
void deviationScores(HandlerContext& context, const QString& arguments, QString& result)
{
    qint16 k = 0;
    TableArgument table = TableArgument::first(context, arguments, {&k});
    QStringList values = columnValues(table, k);
    if (values.isEmpty()) return;

    const float share = 1.0f / float(values.size());
    float mean = 0;
    for (const QString& value : values) {
        if (language::IsNumericText(value)) mean += float(language::TextToNumber(value)) * share;
    }
    float variance = 0;
    for (const QString& value : values) {
        if (!language::IsNumericText(value)) continue;
        const float difference = float(language::TextToNumber(value)) - mean;
        variance += difference * difference * share;
    }
    const float deviation = std::sqrt(variance);
    if (deviation > 0) {
        for (QString& value : values) {
            if (!language::IsNumericText(value)) continue;
            const double z = (language::TextToNumber(value) - double(mean)) / double(deviation);
            value = language::FormatNumber(language::RoundHalfEven(50 + 10 * z, 2));
        }
    }
    result = values.join(u',');
}

}  // namespace

void registerTableFunctions(interpreter::HandlerBindings& bindings)
{
    static constexpr interpreter::FunctionRow Functions[] = {
        {u"配列数", &tableCount},
        {u"列取り出し", &takeColumn},
        {u"配列検索", &tableSearch},
        {u"配列取り出し", &tableFilter},
        {u"配列判別", &tableSelect},
        {u"配列削除", &tableDelete},
        {u"配列挿入", &tableInsert},
        {u"配列処理", &tableProcess},
        {u"合計", &tableSum},
        {u"平均", &tableAverage},
        {u"偏差値", &deviationScores},
    };
    bindings.add(Functions);
}

}  // namespace qoz::functions
