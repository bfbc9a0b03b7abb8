#include "interpreter/assignment.h"

#include "interpreter/engine.h"
#include "interpreter/value_resolver.h"
#include "interpreter/variables.h"

namespace qoz::interpreter {

using language::ParsedValue;
using language::StatementRecord;

namespace {

// What an assignment's text decides: the parsed value and, for a plain
// variable name, its lookup key.
struct AssignmentShape {
    std::shared_ptr<const ParsedValue> value;
    QString key;
    bool plainName = false;
    // S＝S＆… : the value is the variable itself joined with something.
    bool appendsToItself = false;
};

AssignmentShape shapeOf(const StatementRecord& record, Engine& engine)
{
    AssignmentShape shape;
    shape.value = engine.parsedValue(record.object);
    shape.plainName = !record.verb.contains(u'（') && !record.verb.contains(u'(') && !record.verb.isEmpty();
    shape.key = language::VariableTable::keyOf(record.verb);
    const ParsedValue& value = *shape.value;
    shape.appendsToItself = shape.plainName && value.form == ParsedValue::Form::Join
                            && value.parts.front()->form == ParsedValue::Form::Name && !value.parts.front()->bracketed
                            && value.parts.front()->nameKey == shape.key;
    return shape;
}

// A literal part of a value: evaluating it reads no variable.
bool isLiteral(const ParsedValue& part)
{
    return part.form == ParsedValue::Form::AsWritten;
}

// S＝S＆「x」 appends to S's own storage instead of copying S every time, so
// building a text piece by piece costs time in proportion to its length.
// Only when the appended parts cannot see S: literals, or other variables.
bool appendInPlace(HandlerContext& context, const ParsedValue& value, const QString& key)
{
    Engine& engine = *context.engine;
    for (size_t k = 1; k < value.parts.size(); ++k) {
        const ParsedValue& part = *value.parts[k];
        const bool otherVariable = part.form == ParsedValue::Form::Name && !part.bracketed && part.nameKey != key
                                   && FindVariableByKey(engine, part.nameKey);
        if (!isLiteral(part) && !otherVariable) return false;
    }
    language::Variable* target = FindVariableByKey(engine, key);
    if (!target) return false;
    for (size_t k = 1; k < value.parts.size(); ++k) target->append(ResolveParsed(context, *value.parts[k]));
    return true;
}

}  // namespace

void RunAssignment(StatementRecord& record, HandlerContext& context)
{
    Engine& engine = *context.engine;
    // Held by pointer: evaluating the value may run the program's own
    // functions, which must not pull the shape from under this statement.
    const std::shared_ptr<const AssignmentShape> shape = record.memo.obtainShared<AssignmentShape>(
        [&] { return shapeOf(record, engine); });
    const ParsedValue& value = *shape->value;
    if (shape->appendsToItself && appendInPlace(context, value, shape->key)) return;
    if (shape->plainName && value.form == ParsedValue::Form::Arithmetic) {
        // A computed number keeps its number beside its text.
        const double number = EvaluateParsedArithmetic(context, value);
        ObtainVariableByKey(engine, shape->key, record.verb).setNumber(number);
        return;
    }
    QString resolved = ResolveParsed(context, value);
    if (!shape->plainName) {
        AssignVariable(context, record.verb, resolved);
        return;
    }
    ObtainVariableByKey(engine, shape->key, record.verb).setValue(std::move(resolved));
}

}  // namespace qoz::interpreter
