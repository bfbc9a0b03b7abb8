#include "interpreter/value_resolver.h"
#include "interpreter/host_events.h"

#include "interpreter/engine.h"
#include "interpreter/extensions.h"
#include "interpreter/handler_failure.h"
#include "interpreter/message_reporting.h"
#include "interpreter/procedures.h"
#include "interpreter/variable_keys.h"
#include "interpreter/variables.h"
#include "language/name_key.h"
#include "language/number_text.h"
#include "language/particles.h"
#include "language/text_helpers.h"
#include "language/value_parser.h"
#include "platform/message_box_style.h"
#include "runtime/resource_table.h"

#include <cmath>
#include <optional>

namespace qoz::interpreter {

using runtime::Message;

using namespace language;

namespace {

constexpr int AnswerConstantsTable = 205;

QString resolveParsed(HandlerContext& context, const ParsedValue& parsed);

// What a name as written (with its arguments) decides about calling it:
// whether it calls a built-in function or names an answer constant, the
// argument text the function's handler receives, its particles cut out once
// per text rather than on every call, and otherwise the pieces of its
// arguments for a procedure. The function table never changes while an
// engine lives.
struct NameCall {
    const xxCmdData* function = nullptr;  // a function of this build, or none
    QString constant;                     // an answer constant's value, or empty
    QString argumentText;                 // what the function's handler receives
    // Neither: the pieces of the arguments, for a procedure of that name.
    std::shared_ptr<const ArgumentList> pieces;
};

NameCall nameCallOf(Engine& engine, const QString& name, const QString& arguments)
{
    NameCall call;
    const xxCmdData* entry = engine.vocabulary().FunctionTable.find(name);
    if (entry) {
        // A function that is not part of this build counts as an unknown name.
        if (!entry->function) return call;
        call.function = entry;
        call.argumentText = entry->Joshi.isEmpty()
                                ? arguments
                                : ExtractFunctionArguments(arguments, entry->Joshi, entry->Flags).join(u',');
        return call;
    }
    call.constant = runtime::ResourceTable::get(AnswerConstantsTable).lookup(name);
    if (call.constant.isEmpty()) call.pieces = ParseArguments(arguments);
    return call;
}

// Keyed by the name's whole text: its name and arguments follow from it.
std::shared_ptr<const NameCall> nameCall(Engine& engine, const ParsedValue& parsed)
{
    return engine.textMemo().obtainHashed<NameCall>(parsed.literal, parsed.literalHash, [&](const QString&) {
        return nameCallOf(engine, parsed.name, parsed.arguments);
    });
}

// Runs a built-in function or gives an answer constant's value; false when
// the call names neither.
bool callBuiltIn(HandlerContext& context, const NameCall& call, QString& value)
{
    if (!call.function) {
        if (call.constant.isEmpty()) return false;
        value = call.constant;
        return true;
    }
    QString result;
    try {
        HandlerContext bound = context.withSide(call.function->side);
        call.function->function(bound, call.argumentText, result);
    } catch (const HandlerFailure& failure) {
        ReportHandlerFailure(EngineOf(context), failure);
    }
    value = result;
    return true;
}

// The program's procedure a name calls, or nullptr ("!" in front of a name
// passes the variable back and is not part of the procedure's name).
const xxCmdData* procedureNamed(Engine& engine, const ParsedValue& parsed)
{
    if (parsed.name.isEmpty()) return nullptr;
    if (parsed.name.startsWith(u'!')) return engine.programs.procedures.find(parsed.name.mid(1));
    return engine.programs.procedures.findKey(parsed.nameKey);
}

// One more call nested in the arguments of the value being evaluated.
class CallNesting {
public:
    explicit CallNesting(Engine& engine) : engine_(engine) { ++engine_.flow.callNesting; }
    ~CallNesting() { --engine_.flow.callNesting; }
    CallNesting(const CallNesting&) = delete;
    CallNesting& operator=(const CallNesting&) = delete;

private:
    Engine& engine_;
};

// The value of a name. A procedure's result is left in the result register
// and not copied out when `inRegister` asks for that (it is then set).
QString resolveName(HandlerContext& context, const ParsedValue& parsed, bool* inRegister = nullptr)
{
    Engine& engine = EngineOf(context);
    // Every call nested in arguments reads its argument text anew: a call
    // nested too deeply is not made, and its text stands as its value.
    if (parsed.bracketed && engine.flow.callNesting >= CallNestingLimit) {
        ReportError(engine, Message::ValueNestingTooDeep, platform::IconWarning);
        return parsed.literal;
    }
    std::optional<CallNesting> nesting;
    if (parsed.bracketed) nesting.emplace(engine);
    QString value;
    // The variable tables by the key worked out at parse time; a variable
    // read with an index goes the long way only when there is one.
    if (!parsed.name.isEmpty())
        if (Variable* variable = FindVariableByKey(engine, parsed.nameKey, parsed.nameHash))
            return parsed.arguments.isEmpty() ? variable->value()
                                              : ReadVariableAt(context, *variable, parsed.arguments);
    if (!parsed.bracketed && engine.values.constantScope) {
        const auto it = engine.values.constantScope->constFind(parsed.nameKey);
        if (it != engine.values.constantScope->constEnd()) return *it;
    }
    // Held while the function or procedure runs: it may run the program's
    // procedures, which fill the memo.
    const std::shared_ptr<const NameCall> call = nameCall(engine, parsed);
    if (callBuiltIn(context, *call, value)) return value;
    if (QString item; parsed.arguments.isEmpty() && IsHostProperty(parsed.name, item)) return AskHost(engine, item);
    if (ObjectPropertyAccess* objects = engine.extensions().objects())
        if (objects->readProperty(context, parsed.name, parsed.arguments, value)) return value;
    if (const xxCmdData* procedure = procedureNamed(engine, parsed)) {
        CallOriginalEntry(
            context, *procedure, parsed.arguments, ProcedureCallMode::Function, nullptr, call->pieces.get());
        if (inRegister) {
            *inRegister = true;
            return QString();
        }
        return engine.values.ResultRegister;
    }
    if (!parsed.arguments.isEmpty())
        ReportError(engine, Message::UnknownFunctionOrArray, platform::IconInformation, parsed.literal);
    return parsed.literal;
}

QString fillTemplate(HandlerContext& context, const ParsedValue& parsed)
{
    QString result;
    for (const TemplatePiece& piece : parsed.pieces) {
        result += piece.literal;
        if (!piece.hasExpression) continue;
        const QString value = resolveParsed(context, *piece.parsed);
        // A name that resolves to itself names nothing: it leaves no trace.
        if (value != piece.expression) result += value;
    }
    if (parsed.quoted && result.size() >= 2) return result.mid(1, result.size() - 2);
    return result;
}

// An operation that fails (division by zero, a result that is no finite
// number, a "%" or "\" operand beyond 32 bits) keeps its left operand.
double applyOperator(int code, double a, double b)
{
    double r = a;
    switch (code) {
    case ArithmeticToken::Add:
        r = a + b;
        break;
    case ArithmeticToken::Subtract:
        r = a - b;
        break;
    case ArithmeticToken::Multiply:
        r = a * b;
        break;
    case ArithmeticToken::Divide:
        r = b == 0 ? a : a / b;
        break;
    case ArithmeticToken::Power:
        r = std::pow(a, b);
        break;
    case ArithmeticToken::Modulo:
    case ArithmeticToken::IntegerDivide: {
        qint32 x = 0;
        qint32 y = 0;
        if (!ToInt32(a, x) || !ToInt32(b, y) || y == 0) return a;
        if (code == ArithmeticToken::Modulo)
            r = double(qint64(x) % qint64(y));  // the sign of the dividend
        else
            r = double(qint64(x) / qint64(y));  // toward zero
        break;
    }
    default:
        break;
    }
    return std::isfinite(r) ? r : a;
}

double evaluatePostfix(HandlerContext& context, const std::vector<ArithmeticToken>& postfix)
{
    // The stack starts as zeros, as long as the list; a missing operand is 0.
    double small[32];
    std::vector<double> large;
    double* stack = small;
    if (postfix.size() > std::size(small)) {
        large.resize(postfix.size());
        stack = large.data();
    }
    std::fill(stack, stack + std::max<size_t>(postfix.size(), 1), 0.0);
    size_t top = 0;
    for (const ArithmeticToken& token : postfix) {
        if (token.code == ArithmeticToken::Operand) {
            if (!token.parsed) {
                stack[top++] = token.number;
                continue;
            }
            const ParsedValue& operand = *token.parsed;
            if (operand.form == ParsedValue::Form::Name && operand.arguments.isEmpty() && !operand.name.isEmpty()) {
                // A plain variable: its remembered number, without its text.
                if (const Variable* variable = FindVariableByKey(EngineOf(context), operand.nameKey, operand.nameHash)) {
                    stack[top++] = variable->number();
                    continue;
                }
            }
            if (operand.form == ParsedValue::Form::Name) {
                // A procedure's result is read from the register, where it
                // may wait as a number.
                bool inRegister = false;
                const QString value = resolveName(context, operand, &inRegister);
                stack[top++] = inRegister ? EngineOf(context).values.ResultRegister.number() : TextToNumber(value);
                continue;
            }
            stack[top++] = TextToNumber(resolveParsed(context, operand));
            continue;
        }
        const double b = top > 0 ? stack[--top] : 0.0;
        if (token.code == ArithmeticToken::Negate) {
            stack[top++] = -b;
            continue;
        }
        const double a = top > 0 ? stack[--top] : 0.0;
        stack[top++] = applyOperator(token.code, a, b);
    }
    // A whole number has nothing to round: RoundHalfEven gives it back.
    const double value = stack[0];
    if (std::fabs(value) < 9007199254740992.0 && value == double(qint64(value))) return value == 0 ? 0.0 : value;
    return RoundHalfEven(value, 15);
}

QString resolveParsed(HandlerContext& context, const ParsedValue& parsed)
{
    switch (parsed.form) {
    case ParsedValue::Form::AsWritten:
        return parsed.literal;
    case ParsedValue::Form::Join: {
        // In order: evaluation may have effects (user functions).
        QString value;
        for (const auto& part : parsed.parts) value += resolveParsed(context, *part);
        return value;
    }
    case ParsedValue::Form::Template:
        return fillTemplate(context, parsed);
    case ParsedValue::Form::Arithmetic:
        return FormatNumber(evaluatePostfix(context, parsed.postfix));
    case ParsedValue::Form::Name:
        return resolveName(context, parsed);
    case ParsedValue::Form::TooDeep:
        ReportError(EngineOf(context), Message::ValueNestingTooDeep, platform::IconWarning);
        return parsed.literal;
    }
    return parsed.literal;
}

}  // namespace

QString ResolveParsed(HandlerContext& context, const ParsedValue& parsed)
{
    return resolveParsed(context, parsed);
}

const QString& ReadParsedInPlace(HandlerContext& context, const ParsedValue& parsed, QString& holder)
{
    if (parsed.form == ParsedValue::Form::AsWritten) return parsed.literal;
    // A plain name is a variable before anything else.
    if (parsed.form == ParsedValue::Form::Name && !parsed.bracketed && parsed.arguments.isEmpty()
        && !parsed.name.isEmpty())
        if (const Variable* variable = FindVariableByKey(EngineOf(context), parsed.nameKey, parsed.nameHash))
            return variable->value();
    holder = resolveParsed(context, parsed);
    return holder;
}

void SetResultValue(HandlerContext& context, const ParsedValue& parsed)
{
    ValueState& values = EngineOf(context).values;
    if (parsed.form == ParsedValue::Form::Arithmetic) {
        values.ResultRegister.setNumber(evaluatePostfix(context, parsed.postfix));
        return;
    }
    // A plain name is a variable before anything else, as in resolveName; a
    // whole number waiting in it goes on waiting in the register.
    if (parsed.form == ParsedValue::Form::Name && !parsed.bracketed && parsed.arguments.isEmpty()
        && !parsed.name.isEmpty())
        if (const Variable* variable = FindVariableByKey(EngineOf(context), parsed.nameKey, parsed.nameHash)) {
            double number = 0;
            if (variable->waitingWholeNumber(number))
                values.ResultRegister.setNumber(number);
            else
                values.ResultRegister = variable->value();
            return;
        }
    values.ResultRegister = resolveParsed(context, parsed);
}

double EvaluateParsedArithmetic(HandlerContext& context, const ParsedValue& parsed)
{
    return evaluatePostfix(context, parsed.postfix);
}

QString ResolveValue(HandlerContext& context, const QString& text)
{
    // Keep the parsed form alive for the whole evaluation: the cache may
    // drop it while a nested evaluation fills it up.
    const std::shared_ptr<const ParsedValue> parsed = EngineOf(context).parsedValue(text);
    return resolveParsed(context, *parsed);
}

double EvaluateArithmetic(HandlerContext& context, const QString& text)
{
    const std::shared_ptr<const std::vector<ArithmeticToken>> postfix =
        EngineOf(context).textMemo().obtain<std::vector<ArithmeticToken>>(text, &ParseArithmetic);
    return evaluatePostfix(context, *postfix);
}

bool CallFunction(HandlerContext& context, const QString& name, const QString& arguments, QString& value)
{
    return callBuiltIn(context, nameCallOf(EngineOf(context), name, arguments), value);
}

QString ResolveWithConstants(HandlerContext& context, int tableId, const QString& text)
{
    Engine& engine = EngineOf(context);
    const QHash<QString, QString>* saved = engine.values.constantScope;
    engine.values.constantScope = &runtime::ResourceTable::get(tableId).constants();
    QString value;
    try {
        value = ResolveValue(context, text);
    } catch (...) {
        engine.values.constantScope = saved;
        throw;
    }
    engine.values.constantScope = saved;
    return value;
}

double ToNumber(HandlerContext& context, const QString& text)
{
    return TextToNumber(ResolveValue(context, text));
}

QStringList ValueListItems(const QString& text)
{
    QStringList items;
    int from = 0;
    for (const int separator : ListSeparatorPositions(text)) {
        items.append(text.mid(from, separator - 1 - from));
        from = separator;
    }
    items.append(text.mid(from));
    return items;
}

namespace {

// A value list's items with their parsed forms: what the list's text decides,
// so a function called again and again splits and reads its arguments once.
struct ParsedValueList {
    QStringList items;
    std::vector<std::shared_ptr<const ParsedValue>> parsed;
};

ParsedValueList parseValueList(const QString& text)
{
    ParsedValueList list;
    list.items = ValueListItems(text);
    list.parsed.reserve(size_t(list.items.size()));
    for (const QString& item : list.items) list.parsed.push_back(ParseValue(item));
    return list;
}

}  // namespace

std::shared_ptr<const QStringList> ValueListItemsOnce(HandlerContext& context, const QString& text)
{
    const std::shared_ptr<const ParsedValueList> list = EngineOf(context).textMemo().obtain<ParsedValueList>(
        text, &parseValueList);
    return std::shared_ptr<const QStringList>(list, &list->items);
}

void SplitValueList(HandlerContext& context, const QString& text, bool evaluate,
                    std::initializer_list<ValueTarget> targets, qsizetype first)
{
    // Held for the whole split: an item may call the program's procedures,
    // which fill the memo.
    std::shared_ptr<const ParsedValueList> parsedList;
    QStringList plainItems;
    if (evaluate)
        parsedList = EngineOf(context).textMemo().obtain<ParsedValueList>(text, &parseValueList);
    else
        plainItems = ValueListItems(text);
    const QStringList& items = evaluate ? parsedList->items : plainItems;
    qsizetype k = first;
    for (const ValueTarget& target : targets) {
        if (k >= items.size()) break;
        const QString item = evaluate ? resolveParsed(context, *parsedList->parsed[size_t(k)]) : items[k];
        ++k;
        if (const auto* textTarget = std::get_if<QString*>(&target)) {
            **textTarget = item;
            continue;
        }
        if (!IsNumericText(item)) continue;
        const double number = TextToNumber(item);
        std::visit(
            [number](auto* place) {
                using T = std::remove_pointer_t<decltype(place)>;
                if constexpr (std::is_same_v<T, qint32>) {
                    if (!ToInt32(number, *place)) throw NumericOverflow();
                } else if constexpr (std::is_same_v<T, qint16>) {
                    if (!ToInt16(number, *place)) throw NumericOverflow();
                } else if constexpr (std::is_same_v<T, float>) {
                    if (std::isfinite(number) && std::fabs(number) > 3.402823466e38) throw NumericOverflow();
                    *place = float(number);
                } else if constexpr (std::is_same_v<T, double>) {
                    *place = number;
                }
            },
            target);
    }
}

}  // namespace qoz::interpreter
