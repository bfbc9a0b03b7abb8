#pragma once

#include <QString>

#include <cstddef>
#include <memory>
#include <vector>

// What a value text's form alone decides, worked out once per text: whether
// it is a number as written, a join, a template, a quote, arithmetic or a
// name with arguments. Parsed forms are immutable and shared, because
// evaluation is re-entrant (a function may call a procedure that evaluates
// the same text).
namespace qoz::language {

struct ParsedValue;

// Values nest (joins in brackets in arithmetic …) at most this deep; a
// deeper value, or one whose nesting would make it read again and again, is
// not worked out but stays as written, and is reported when it is
// evaluated. Brackets around a whole value do not count: they nest without
// limit.
inline constexpr int ValueNestingLimit = 1000;

// One token of a postfix arithmetic list.
struct ArithmeticToken {
    enum Code {
        Operand = 0,
        Add = 1,
        Subtract = 2,
        Multiply = 3,
        Divide = 4,
        Power = 5,
        Modulo = 6,
        IntegerDivide = 7,
        Negate = 8,  // a "-" after another operator: the sign of what follows
    };
    double number = 0;  // a number written in the expression
    int code = Operand;
    std::shared_ptr<const ParsedValue> parsed;  // any other operand: its parsed form
};

struct TemplatePiece {
    QString literal;     // text copied as it stands
    QString expression;  // text between ［ and ］ after the literal
    bool hasExpression = false;
    std::shared_ptr<const ParsedValue> parsed;  // the expression's parsed form
};

struct ParsedValue {
    enum class Form {
        AsWritten,   // the value is `literal` (numeric text, or the empty text)
        Join,        // the values of `parts`, one after the other
        Template,    // pieces, then without the quotes when `quoted`
        Arithmetic,  // FormatNumber of the postfix list's value
        Name,        // a variable, constant, function, property or user function
        TooDeep,     // nested too deeply: `literal` is the whole text
    };
    Form form = Form::AsWritten;
    QString literal;  // AsWritten; Name: the trimmed text (its value when unfound)
    // Join: the parts between the "＆", worked out with their parent. A value
    // in brackets is worked out as its inside, so no part is one.
    std::vector<std::shared_ptr<const ParsedValue>> parts;
    bool quoted = false;  // Template
    std::vector<TemplatePiece> pieces;
    std::vector<ArithmeticToken> postfix;
    QString name;                 // Name
    QString nameKey;              // the name folded for case-insensitive lookups
    std::size_t nameHash = 0;     // TextHash of nameKey: the variable tables' hash, worked out once
    std::size_t literalHash = 0;  // Name: TextHash of literal, for what the engine keeps per name as written
    QString arguments;            // Name: the argument text between the brackets
    bool bracketed = false;       // Name written with (…) arguments
};

// Works out the form of a value text.
std::shared_ptr<const ParsedValue> ParseValue(const QString& text);

// The postfix list of an arithmetic expression.
std::vector<ArithmeticToken> ParseArithmetic(const QString& text);

}  // namespace qoz::language
