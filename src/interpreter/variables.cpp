#include "interpreter/variable_keys.h"
#include "interpreter/variables.h"

#include "interpreter/engine.h"
#include "interpreter/message_reporting.h"
#include "interpreter/value_resolver.h"
#include "language/dictionary.h"
#include "language/list_text.h"
#include "language/number_text.h"
#include "language/structured_value.h"
#include "language/text_helpers.h"
#include "language/value_parser.h"
#include "platform/message_box_style.h"

#include <QStringList>

namespace qoz::interpreter {

using runtime::Message;

using namespace language;

namespace {

const QString LineBreak = QStringLiteral("\r\n");
const QString EscapedLineBreak = QStringLiteral("{/n}");

// How far an index assignment may extend a value. X（100000000,1）＝1 would
// otherwise build a text of hundreds of megabytes.
constexpr qint64 MaxIndexExtension = 1000000;

void reportNegativeIndex(HandlerContext& context)
{
    ReportError(EngineOf(context), Message::NegativeIndex, platform::IconWarning);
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
    index.hasSecond = ValueListItemsOnce(context, text)->size() >= 2;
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

// A cell as it is read: not numeric, it comes back unescaped.
QString cellValue(QStringView cell)
{
    return IsNumericText(cell) ? cell.toString() : UnescapeField(cell);
}

// Column `column` of a row (separators folded). The caller has ruled out
// negative columns.
QString selectColumn(const QString& row, qint64 column)
{
    if (column == 0) return FoldListSeparators(row);
    QStringView cell;
    return CellOfRow(row, column, cell) ? cellValue(cell) : QString();
}

// Replaces cell `column` of a row, extending it with empty cells; the row's
// separators become ",". False (after reporting) when the column is beyond
// the extension limit.
bool replaceColumn(HandlerContext& context, QString& text, qint64 column, const QString& value)
{
    if (column == 0) {
        text = value;
        return true;
    }
    QString row = FoldListSeparators(std::move(text));
    const qint64 cells = row.count(u',') + 1;
    if (column > cells) {
        if (column > MaxIndexExtension) {
            ReportError(EngineOf(context), Message::NumberTooLarge, platform::IconWarning);
            text = std::move(row);
            return false;
        }
        row.append(QString(column - cells, u','));
    }
    qsizetype start = 0;
    for (qint64 k = 1; k < column; ++k) start = row.indexOf(u',', start) + 1;
    qsizetype end = row.indexOf(u',', start);
    if (end < 0) end = row.size();
    row.replace(start, end - start, EscapeField(value));
    text = std::move(row);
    return true;
}

using Shape = StructuredValue::Shape;

// The value of an index of a variable. `key` is the dictionary key when the
// index is not numeric.
QString readIndexed(HandlerContext& context, Variable& variable, const Index& at, const QString& key)
{
    if (!at.numeric) {
        // A key that would span lines or hold "=" is looked for in the text.
        if (!IsDictionaryKeyStorable(key)) return DictionaryGet(variable.value(), key);
        StructuredValue& rows = variable.structured(Shape::Rows);
        const qsizetype row = rows.keyRow(key);
        if (row < 0) return QString();
        QString value = rows.parts()[row].mid(key.size() + 1);
        value.replace(EscapedLineBreak, LineBreak);
        return value;
    }
    if (at.hasSecond) {
        if (at.number < 0) {
            reportNegativeIndex(context);
            return QString();
        }
        if (at.second < 0) {
            reportNegativeIndex(context);
            return QString();
        }
        const std::vector<QString>& rows = variable.structured(Shape::Rows).parts();
        if (at.number == 0 || at.number > qint64(rows.size())) return QString();
        return selectColumn(rows[at.number - 1], at.second);
    }
    if (at.number < 0) {
        reportNegativeIndex(context);
        return QString();
    }
    if (at.number == 0) return FoldListSeparators(variable.value());
    const std::vector<QString>& cells = variable.structured(Shape::Cells).parts();
    return at.number > qint64(cells.size()) ? QString() : cellValue(cells[at.number - 1]);
}

// Writes `value` at an index of a variable. False (after reporting, when
// there is something to report) when nothing is assigned.
bool writeIndexed(HandlerContext& context, Variable& variable, const Index& at, const QString& value)
{
    if (!at.numeric) {
        if (!IsDictionaryKeyStorable(at.first)) {
            ReportError(EngineOf(context), Message::DictionaryKeyInvalid, platform::IconWarning, at.first);
            return false;
        }
        QString stored = value;
        stored.replace(LineBreak, EscapedLineBreak);
        variable.changeStructured(Shape::Rows).setKeyRow(at.first, at.first + u'=' + stored);
        variable.structureChanged();
        return true;
    }
    if (!at.hasSecond) {
        if (at.number < 0) {
            reportNegativeIndex(context);
            return false;
        }
        if (at.number == 0) {
            variable.setValue(value);
            return true;
        }
        StructuredValue& cells = variable.changeStructured(Shape::Cells);
        if (at.number > qint64(cells.parts().size()) && at.number > MaxIndexExtension) {
            ReportError(EngineOf(context), Message::NumberTooLarge, platform::IconWarning);
            return false;
        }
        cells.setCell(at.number - 1, EscapeField(value));
        variable.structureChanged();
        return true;
    }
    const qint64 row = at.number;
    if (row < 0) {
        reportNegativeIndex(context);
        return false;
    }
    if (row == 0) {
        // Row 0 leaves a value as it is; an empty one takes the value whole.
        if (variable.value().isEmpty()) variable.setValue(value);
        return true;
    }
    if (at.second < 0) {
        reportNegativeIndex(context);
        return false;
    }
    const qint64 rowCount = qint64(variable.structured(Shape::Rows).parts().size());
    if (row > rowCount && row > MaxIndexExtension) {
        ReportError(EngineOf(context), Message::NumberTooLarge, platform::IconWarning);
        return false;
    }
    QString rowText = row <= rowCount ? variable.structured(Shape::Rows).parts()[row - 1] : QString();
    if (!replaceColumn(context, rowText, at.second, value)) return false;
    variable.changeStructured(Shape::Rows).setRow(row - 1, rowText);
    variable.structureChanged();
    return true;
}

// What an assignment's target text decides.
struct AssignmentTarget {
    QString name;
    QString key;
    QString index;
    bool indexed = false;
    bool unclosed = false;
};

AssignmentTarget targetOf(const QString& target)
{
    AssignmentTarget shape;
    qsizetype open = target.indexOf(u'（');
    if (open < 0) open = target.indexOf(u'(');
    if (open < 0) {
        shape.name = target;
        shape.key = VariableTable::keyOf(target);
        return shape;
    }
    qsizetype close = target.lastIndexOf(u'）');
    if (close < 0) close = target.lastIndexOf(u')');
    shape.indexed = true;
    shape.unclosed = close < 0;
    shape.name = target.left(open);
    shape.key = VariableTable::keyOf(shape.name);
    if (close > open) shape.index = target.mid(open + 1, close - open - 1);
    return shape;
}

}  // namespace

Variable* FindVariable(HandlerContext& context, const QString& name)
{
    if (name.isEmpty()) return nullptr;
    return FindVariableByKey(EngineOf(context), VariableTable::keyOf(name));
}

bool ReadVariable(HandlerContext& context, const QString& name, const QString& index, QString& value)
{
    if (name.isEmpty()) return false;
    return ReadVariableByKey(context, VariableTable::keyOf(name), index, value);
}

bool ReadVariableByKey(HandlerContext& context, const QString& key, const QString& index, QString& value)
{
    Variable* variable = key.isEmpty() ? nullptr : FindVariableByKey(EngineOf(context), key);
    if (!variable) return false;
    value = ReadVariableAt(context, *variable, index);
    return true;
}

QString ReadVariableAt(HandlerContext& context, Variable& variable, const QString& index)
{
    Engine& engine = EngineOf(context);
    if (index.isEmpty()) return variable.value();
    // The index is worked out after the variable is read. When that runs
    // statements of the program, they may change the variable: the value
    // read is then the one from before.
    Variable::Snapshot before = variable.snapshot();
    const quint64 runs = engine.flow.runsEntered;
    const Index at = splitIndex(context, index);
    const QString dictionaryKey = at.numeric ? QString() : ResolveValue(context, index);
    if (engine.flow.runsEntered != runs) {
        Variable earlier(QString(), before.text());
        return readIndexed(context, earlier, at, dictionaryKey);
    }
    before = Variable::Snapshot();
    return readIndexed(context, variable, at, dictionaryKey);
}

void AssignVariable(HandlerContext& context, const QString& target, const QString& value)
{
    Engine& engine = EngineOf(context);
    const std::shared_ptr<const AssignmentTarget> shape = engine.textMemo().obtain<AssignmentTarget>(target, &targetOf);
    if (!shape->indexed) {
        StoreVariable(context, target, value);
        return;
    }
    if (shape->unclosed) {
        ReportError(engine, Message::MissingClosingBracket, platform::IconWarning);
        return;
    }
    Variable* variable = shape->key.isEmpty() ? nullptr : FindVariableByKey(engine, shape->key);
    // As in reading: the index may run statements that change the variable;
    // then the value from before is changed and stored whole.
    Variable::Snapshot before;
    if (variable) before = variable->snapshot();
    const quint64 runs = engine.flow.runsEntered;
    const Index at = splitIndex(context, shape->index);
    if (variable && engine.flow.runsEntered == runs) {
        before = Variable::Snapshot();
        writeIndexed(context, *variable, at, value);
        return;
    }
    Variable composed(shape->name, variable ? before.text() : QString());
    if (!writeIndexed(context, composed, at, value)) return;
    const QString& text = composed.value();
    StoreVariable(context, shape->name, text.isEmpty() ? value : text);
}

TableArgument::TableArgument(HandlerContext& context, const QString& argumentText, std::optional<Shape> make)
{
    Engine& engine = EngineOf(context);
    const std::shared_ptr<const ParsedValue> parsed = engine.parsedValue(argumentText);
    const bool plainName = parsed->form == ParsedValue::Form::Name && parsed->arguments.isEmpty() && !parsed->bracketed
                           && !parsed->name.isEmpty();
    if (Variable* variable = plainName ? FindVariableByKey(engine, parsed->nameKey, parsed->nameHash) : nullptr) {
        if (make && !variable->structuredNow()) variable->structured(*make);
        form_ = variable->structuredNow();
        if (variable->textAtHand()) {
            text_ = variable->value();
            textKnown_ = true;
        }
        return;
    }
    text_ = ResolveParsed(context, *parsed);
    textKnown_ = true;
}

TableArgument TableArgument::first(HandlerContext& context, const QString& arguments,
                                   std::initializer_list<ValueTarget> rest, std::optional<Shape> make)
{
    TableArgument table(context, ValueListItemsOnce(context, arguments)->front(), make);
    SplitValueList(context, arguments, true, rest, 1);
    return table;
}

const QString& TableArgument::text()
{
    if (!textKnown_) {
        text_ = form_->text();
        textKnown_ = true;
    }
    return text_;
}

void StoreVariable(HandlerContext& context, const QString& name, const QString& value)
{
    if (Variable* variable = FindVariable(context, name)) {
        variable->setValue(value);
        return;
    }
    EngineOf(context).values.globalVariables.obtain(name).setValue(value);
}

void ClearVariables(HandlerContext& context)
{
    EngineOf(context).values.globalVariables.clear();
    EngineOf(context).values.localVariables.reset();
}

void DeclareLocalVariable(HandlerContext& context, const QString& name)
{
    Engine& engine = EngineOf(context);
    if (!engine.values.localVariables) engine.values.localVariables = std::make_unique<language::VariableTable>();
    engine.values.localVariables->declare(name);
}

}  // namespace qoz::interpreter
