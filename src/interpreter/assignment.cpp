#include "interpreter/assignment.h"

#include "interpreter/engine.h"
#include "interpreter/value_resolver.h"
#include "interpreter/variable_keys.h"
#include "interpreter/variables.h"

#include <algorithm>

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

// A part of a value that reads no more than literals and variables: working
// it out runs nothing of the program.
bool runsNothing(Engine& engine, const ParsedValue& part)
{
    if (part.form == ParsedValue::Form::AsWritten) return true;
    return part.form == ParsedValue::Form::Name && !part.bracketed && part.arguments.isEmpty()
           && FindVariableByKey(engine, part.nameKey);
}

// S＝S＆… appends to S's own storage instead of copying S every time, so
// building a text piece by piece costs time in proportion to its length.
// The appended parts are worked out first; when that ran no statement of
// the program, S is as it was and the parts go onto its end (and onto its
// structured form, when it has one). Otherwise S is stored whole from the
// value it had before.
bool appendInPlace(HandlerContext& context, const ParsedValue& value, const QString& key, const QString& name)
{
    Engine& engine = EngineOf(context);
    language::Variable* target = FindVariableByKey(engine, key);
    if (!target) return false;
    if (std::all_of(value.parts.begin() + 1, value.parts.end(), [&engine](const auto& part) {
            return runsNothing(engine, *part);
        })) {
        for (size_t k = 1; k < value.parts.size(); ++k) target->append(ResolveParsed(context, *value.parts[k]));
        return true;
    }
    language::Variable::Snapshot before = target->snapshot();
    const quint64 runs = engine.flow.runsEntered;
    QString appended;
    for (size_t k = 1; k < value.parts.size(); ++k) appended += ResolveParsed(context, *value.parts[k]);
    if (engine.flow.runsEntered == runs) {
        before = language::Variable::Snapshot();
        target->append(appended);
        return true;
    }
    ObtainVariableByKey(engine, key, name).setValue(before.text() + appended);
    return true;
}

}  // namespace

void RunAssignment(StatementRecord& record, HandlerContext& context)
{
    Engine& engine = EngineOf(context);
    // Held by pointer: evaluating the value may run the program's own
    // functions, which must not pull the shape from under this statement.
    const std::shared_ptr<const AssignmentShape> shape = record.memo.obtainShared<AssignmentShape>(
        [&] { return shapeOf(record, engine); });
    const ParsedValue& value = *shape->value;
    if (shape->appendsToItself && appendInPlace(context, value, shape->key, record.verb)) return;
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
