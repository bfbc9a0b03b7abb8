#pragma once

#include "interpreter/handler_context.h"
#include "interpreter/value_resolver.h"
#include "language/structured_value.h"
#include "language/variable_table.h"

#include <QString>

#include <initializer_list>
#include <memory>
#include <optional>

// The program's variables: the global table and, inside a procedure call or
// after ここだけの変数, a local table that is looked at first.
namespace qoz::interpreter {

// The variable of that name, local first, or nullptr.
language::Variable* FindVariable(HandlerContext& context, const QString& name);

// The value of a variable, whole or by row/column/key index; false when no
// variable of that name exists.
bool ReadVariable(HandlerContext& context, const QString& name, const QString& index, QString& value);
// The same by a lookup key (VariableTable::keyOf of the name).
bool ReadVariableByKey(HandlerContext& context, const QString& key, const QString& index, QString& value);
// The value of a variable already found, whole or at an index.
QString ReadVariableAt(HandlerContext& context, language::Variable& variable, const QString& index);

// Assigns to a variable name, optionally followed by an index in brackets.
void AssignVariable(HandlerContext& context, const QString& target, const QString& value);

// Stores a whole value under a name: local first, else global (created there).
void StoreVariable(HandlerContext& context, const QString& name, const QString& value);
// A new empty variable of the procedure running (of the run, outside one); a
// name already local starts afresh.
void DeclareLocalVariable(HandlerContext& context, const QString& name);

// A table handed to a function. When the argument text is a variable's
// name, it is the variable's value as it was when the argument was read,
// with its structured form when the value has one, so counting or taking a
// column needs no text joined and split again. Otherwise it is the
// argument's value as text.
class TableArgument {
public:
    // `make`: the shape to give a variable's value that has no form yet,
    // for functions that read one part of a text a program reads part by
    // part (its lines, one after another).
    TableArgument(HandlerContext& context, const QString& argumentText,
                  std::optional<language::StructuredValue::Shape> make = std::nullopt);
    // The first item of a function's argument list as a table; the others
    // are read into `rest` as SplitValueList reads them.
    static TableArgument first(HandlerContext& context, const QString& arguments,
                               std::initializer_list<ValueTarget> rest,
                               std::optional<language::StructuredValue::Shape> make = std::nullopt);

    // The structured form, when the value has one of that shape.
    const language::StructuredValue* structured(language::StructuredValue::Shape shape) const
    {
        return form_ && form_->shape() == shape ? form_.get() : nullptr;
    }
    // The value as text.
    const QString& text();

private:
    std::shared_ptr<const language::StructuredValue> form_;
    QString text_;
    bool textKnown_ = false;
};

// Empties the global table and drops the local one.
void ClearVariables(HandlerContext& context);

}  // namespace qoz::interpreter
