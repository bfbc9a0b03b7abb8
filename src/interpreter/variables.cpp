#include "interpreter/variables.h"

#include "interpreter/engine.h"
#include "interpreter/message_reporting.h"
#include "interpreter/value_resolver.h"
#include "language/dictionary.h"
#include "language/list_text.h"
#include "language/number_text.h"
#include "language/text_helpers.h"
#include "platform/message_box_style.h"

#include <QStringList>

namespace qoz::interpreter {

using runtime::Message;

using namespace language;

namespace {

const QString LineBreak = QStringLiteral("\r\n");

// How far an index assignment may extend a value. X（100000000,1）＝1 would
// otherwise build a text of hundreds of megabytes.
constexpr qint64 MaxIndexExtension = 1000000;

void reportNegativeIndex(HandlerContext& context)
{
    ReportError(*context.engine, Message::NegativeIndex, platform::IconWarning);
}

// An index as it is written: the first item as text and, when the index has
// a second item, that item as a 16-bit whole number.
struct Index {
    QString first;
    qint16 second = 0;
    bool hasSecond = false;
    bool numeric = false;
    qint64 number = 0;  // the first item, when numeric
};

Index splitIndex(HandlerContext& context, const QString& text)
{
    Index index;
    SplitValueList(context, text, true, {&index.first, &index.second});
    index.hasSecond = ValueListItems(text).size() >= 2;
    index.numeric = IsNumericText(index.first);
    if (index.numeric) {
        // A number beyond 32 bits is beyond every row and cell, and beyond
        // the extension limit: keep it out of range rather than failing.
        qint32 whole = 0;
        const double value = TextToNumber(index.first);
        index.number = ToInt32(value, whole) ? whole : (value < 0 ? qint64(-1) : MaxIndexExtension + 1);
    }
    return index;
}

// Column `column` of a row (separators folded); a cell that is not numeric
// comes back unescaped. The caller has ruled out negative columns.
QString selectColumn(const QString& text, qint64 column)
{
    const QString folded = FoldListSeparators(text);
    if (column == 0) return folded;
    const QStringList cells = folded.split(u',');
    if (column > cells.size()) return QString();
    const QString& cell = cells[column - 1];
    return IsNumericText(cell) ? cell : UnescapeField(cell);
}

// Replaces cell `column` of `text`, extending it with empty cells. False
// (after reporting) when the column is beyond the extension limit.
bool replaceColumn(HandlerContext& context, QString& text, qint64 column, const QString& value)
{
    if (column == 0) {
        text = value;
        return true;
    }
    QStringList cells = FoldListSeparators(text).split(u',');
    if (column > cells.size()) {
        if (column > MaxIndexExtension) {
            ReportError(*context.engine, Message::NumberTooLarge, platform::IconWarning);
            return false;
        }
        while (cells.size() < column) cells.append(QString());
    }
    cells[column - 1] = EscapeField(value);
    text = cells.join(u',');
    return true;
}

}  // namespace

Variable* FindVariable(HandlerContext& context, const QString& name)
{
    if (name.isEmpty()) return nullptr;
    return FindVariableByKey(*context.engine, VariableTable::keyOf(name));
}

bool ReadVariable(HandlerContext& context, const QString& name, const QString& index, QString& value)
{
    const Variable* variable = FindVariable(context, name);
    if (!variable) return false;
    const QString whole = variable->value();
    if (index.isEmpty()) {
        value = whole;
        return true;
    }

    const Index at = splitIndex(context, index);
    if (!at.numeric) {
        value = DictionaryGet(whole, ResolveValue(context, index));
        return true;
    }

    QString worked = whole;
    qint64 column = at.number;
    if (at.hasSecond) {
        const qint64 row = at.number;
        if (row < 0) {
            reportNegativeIndex(context);
            value.clear();
            return true;
        }
        const QStringList rows = whole.split(LineBreak);
        worked = (row == 0 || row > rows.size()) ? QString() : rows[row - 1];
        column = at.second;
    }
    if (column < 0) {
        reportNegativeIndex(context);
        value.clear();
        return true;
    }
    value = selectColumn(worked, column);
    return true;
}

void AssignVariable(HandlerContext& context, const QString& target, const QString& value)
{
    qsizetype open = target.indexOf(u'（');
    if (open < 0) open = target.indexOf(u'(');
    if (open < 0) {
        StoreVariable(context, target, value);
        return;
    }
    qsizetype close = target.lastIndexOf(u'）');
    if (close < 0) close = target.lastIndexOf(u')');
    if (close < 0) {
        ReportError(*context.engine, Message::MissingClosingBracket, platform::IconWarning);
        return;
    }
    const QString name = target.left(open);
    const QString indexText = close > open ? target.mid(open + 1, close - open - 1) : QString();

    const Variable* variable = FindVariable(context, name);
    const QString current = variable ? variable->value() : QString();
    const Index at = splitIndex(context, indexText);

    QString composed;
    if (!at.numeric) {
        if (!IsDictionaryKeyStorable(at.first)) {
            ReportError(*context.engine, Message::DictionaryKeyInvalid, platform::IconWarning, at.first);
            return;
        }
        composed = DictionarySet(current, at.first, value);
    } else if (!at.hasSecond) {
        if (at.number < 0) {
            reportNegativeIndex(context);
            return;
        }
        composed = current;
        if (!replaceColumn(context, composed, at.number, value)) return;
    } else {
        const qint64 row = at.number;
        if (row < 0) {
            reportNegativeIndex(context);
            return;
        }
        if (row == 0) {
            composed = current;
        } else {
            if (at.second < 0) {
                reportNegativeIndex(context);
                return;
            }
            QStringList rows = current.split(LineBreak);
            if (row > rows.size()) {
                if (row > MaxIndexExtension) {
                    ReportError(*context.engine, Message::NumberTooLarge, platform::IconWarning);
                    return;
                }
                while (rows.size() < row) rows.append(QString());
            }
            if (!replaceColumn(context, rows[row - 1], at.second, value)) return;
            composed = rows.join(LineBreak);
        }
    }
    StoreVariable(context, name, composed.isEmpty() ? value : composed);
}

void StoreVariable(HandlerContext& context, const QString& name, const QString& value)
{
    if (Variable* variable = FindVariable(context, name)) {
        variable->setValue(value);
        return;
    }
    context.engine->values.globalVariables.obtain(name).setValue(value);
}

void ClearVariables(HandlerContext& context)
{
    context.engine->values.globalVariables.clear();
    context.engine->values.localVariables.reset();
}

}  // namespace qoz::interpreter
