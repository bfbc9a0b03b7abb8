#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>
#include <variant>

namespace qoz::language {
struct ParsedValue;
}

namespace qoz::interpreter {
class HandlerContext;
}

// Values: every value is a text. These routines turn a value text as written
// in a program into its value.
namespace qoz::interpreter {

// Calls nested in the arguments of one value (F（F（…）） ) are made at most
// this deep. Each reads its argument text anew, so a deeper one is not made
// and its text stands as its value (reported). A procedure's body counts
// its own values' calls from none.
inline constexpr int CallNestingLimit = 200;

// The value of a text: quotes, "＆", ［］ templates, arithmetic, variables,
// constants, functions, object properties and user functions. Never fails;
// a text that names nothing is its own value.
QString ResolveValue(HandlerContext& context, const QString& text);

// ResolveValue of a text whose parsed form the caller keeps.
QString ResolveParsed(HandlerContext& context, const language::ParsedValue& parsed);
// ResolveParsed read where the value stands when it needs no working out (a
// text as written, a plain variable), else worked out into `holder`. The
// place holds the value only until anything else is evaluated.
const QString& ReadParsedInPlace(HandlerContext& context, const language::ParsedValue& parsed, QString& holder);
// Stores ResolveParsed of a value in the result register; a whole number
// worked out by arithmetic, or waiting in a variable, is stored as a number.
void SetResultValue(HandlerContext& context, const language::ParsedValue& parsed);
// The number of a parsed arithmetic value (its form is Arithmetic).
double EvaluateParsedArithmetic(HandlerContext& context, const language::ParsedValue& parsed);

// A numeric expression ("＋－＊／＾％￥" in either width, brackets, names).
double EvaluateArithmetic(HandlerContext& context, const QString& text);

// Calls the built-in function (or answer constant) `name`; false when there
// is none.
bool CallFunction(HandlerContext& context, const QString& name, const QString& arguments, QString& value);

// Resolves a text while the built-in name table `tableId` stands for
// constants (names compared without regard to letter case).
QString ResolveWithConstants(HandlerContext& context, int tableId, const QString& text);

// ResolveValue, then read as a number (a text that is not numeric gives its
// leading number, or 0).
double ToNumber(HandlerContext& context, const QString& text);

// A place an item of a value list is stored in, converted to its type.
using ValueTarget = std::variant<QString*, qint16*, qint32*, float*, double*>;

// Splits a list at "," "、" "，" outside （） and 「」 and stores item k in
// target k, converted to its type, each item first resolved when `evaluate`.
// An item that cannot be converted (not numeric for a number) changes
// nothing; a whole number outside its range abandons the handler
// (NumericOverflow).
// The items from item `first` on go to the targets.
void SplitValueList(HandlerContext& context, const QString& text, bool evaluate,
                    std::initializer_list<ValueTarget> targets, qsizetype first = 0);

// ValueListItems of a text, split once per text (kept with the items'
// parsed forms that SplitValueList evaluates).
std::shared_ptr<const QStringList> ValueListItemsOnce(HandlerContext& context, const QString& text);

// The items of a value list, untrimmed and unevaluated.
QStringList ValueListItems(const QString& text);

}  // namespace qoz::interpreter
