#pragma once

#include "language/text_hash.h"

#include <QHash>
#include <QString>

#include <memory>
#include <unordered_map>
#include <vector>

// What a value text's form alone decides, worked out once per text: whether
// it is a number as written, a join, a template, a quote, arithmetic or a
// name with arguments. Parsed forms are immutable and shared, because
// evaluation is re-entrant (a function may call a procedure that evaluates
// the same text).
namespace qoz::language {

// One token of a postfix arithmetic list.
struct ParsedValue;

struct ArithmeticToken {
    enum Code {
        Operand = 0,
        Add = 1,
        Subtract = 2,
        Multiply = 3,
        Divide = 4,
        Power = 5,
        Modulo = 6,
        IntegerDivide = 7
    };
    QString text;       // empty for a number written in the expression
    double number = 0;  // the number, or 0
    int code = Operand;
    std::shared_ptr<const ParsedValue> parsed;  // the operand's parsed form
};

struct TemplatePiece {
    QString literal;     // text copied as it stands
    QString expression;  // text between ［ and ］ after the literal
    bool hasExpression = false;
    std::shared_ptr<const ParsedValue> parsed;  // the expression's parsed form
};

struct ParsedValue {
    enum class Form {
        AsWritten,       // the value is `literal` (numeric text, or the empty text)
        Join,            // ResolveValue(left) followed by ResolveValue(right)
        Template,        // pieces, then without the quotes when `quoted`
        Arithmetic,      // FormatNumber of the postfix list's value
        BracketedInner,  // ResolveValue(inner), the outer brackets removed
        Name,            // a variable, constant, function, property or user function
    };
    Form form = Form::AsWritten;
    QString literal;  // AsWritten; the trimmed text for Name (its value when unfound)
    QString left;     // Join
    QString right;    // Join
    QString inner;    // BracketedInner
    // Parsed forms of the parts, worked out with their parent.
    std::shared_ptr<const ParsedValue> leftParsed;
    std::shared_ptr<const ParsedValue> rightParsed;
    std::shared_ptr<const ParsedValue> innerParsed;
    bool quoted = false;  // Template
    std::vector<TemplatePiece> pieces;
    std::vector<ArithmeticToken> postfix;
    QString name;            // Name
    QString nameKey;         // the name folded for case-insensitive lookups
    QString arguments;       // Name: the argument text between the brackets
    bool bracketed = false;  // Name written with (…) arguments
};

// Works out the form of a value text.
std::shared_ptr<const ParsedValue> ParseValue(const QString& text);

// The postfix list of an arithmetic expression.
std::vector<ArithmeticToken> ParseArithmetic(const QString& text);

}  // namespace qoz::language
