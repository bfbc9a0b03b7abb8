/*
 * Turns parsed value forms into text and numbers for a running engine. ResolveValue gets a shared
 * parsed form from the engine's valueCache, and resolveParsed dispatches on its form: joins
 * concatenate left then right, templates fill their holes, arithmetic runs a postfix evaluator
 * whose operands recurse back into resolveParsed, and names go through resolveName's lookup chain.
 * Name lookups are cached on the parsed form itself, keyed by the engine's serial and the
 * procedure table's generation. ResolveWithConstants installs a constant scope that resolveName
 * consults, and restores the previous one even when evaluation throws.
 */
#include "language/value_resolver.h"

#include "engine/engine.h"
#include "engine/handler_failure.h"
#include "interpreter/messages.h"
#include "interpreter/procedures.h"
#include "interpreter/resource_table.h"
#include "language/number_text.h"
#include "language/name_key.h"
#include "language/object_access.h"
#include "language/particles.h"
#include "language/text_helpers.h"
#include "language/value_parser.h"
#include "language/variables.h"
#include "platform/message_box_style.h"

#include <cmath>

namespace qoz::language {

namespace {

// Resource table used as named constants for names with no function entry; a non-empty lookup
// result counts as found.
constexpr int AnswerConstantsTable = 205;

QString resolveParsed(engine::HandlerContext& context, const ParsedValue& parsed);

// Lookup order is variables, then the active constant scope, then built-in functions or answer
// constants, then object properties, then user procedures; a name nothing claims yields its
// trimmed text, and error 6 is reported first if it carried arguments.
QString resolveName(engine::HandlerContext& context, const ParsedValue& parsed)
{
    engine::Engine& engine = *context.engine;
    QString value;
    // Only a plain name can use the key folded at parse time; a name with arguments goes through
    // ReadVariable, which fills value when it succeeds.
    if (parsed.arguments.isEmpty() && !parsed.name.isEmpty()) {
        // A plain name: the variable tables by the key worked out at parse time.
        if (const Variable* variable = FindVariableByKey(engine, parsed.nameKey)) return variable->value();
    } else if (ReadVariable(context, parsed.name, parsed.arguments, value)) {
        return value;
    }
    // Constant scopes hold only plain names, so a bracketed call never matches one.
    if (!parsed.bracketed && engine.constantScope) {
        const auto it = engine.constantScope->constFind(parsed.nameKey);
        if (it != engine.constantScope->constEnd()) return *it;
    }
    // The built-in check is cached per engine serial, so a parsed form shared by another engine is
    // checked again rather than reusing a stale answer.
    if (parsed.builtInEngine != engine.serial) {
        const interpreter::xxCmdData* entry = engine.vocabulary().FunctionTable.find(parsed.name);
        parsed.builtIn = entry ? entry->function != nullptr
                               : !interpreter::ResourceTable::get(AnswerConstantsTable).lookup(parsed.name).isEmpty();
        parsed.builtInEngine = engine.serial;
    }
    // CallFunction also returns true when the function itself failed, so a built-in name never
    // falls through to properties or procedures.
    if (parsed.builtIn && CallFunction(context, parsed.name, parsed.arguments, value)) return value;
    if (engine.objects && engine.objects->readProperty(parsed.name, parsed.arguments, value)) return value;
    const interpreter::NameTable& procedures = engine.ProcedureTable;
    // Refreshed when the engine differs or the procedure table's generation has moved, so
    // procedures defined or removed after the last lookup are seen; a leading "!" is dropped from
    // the key, and an empty name matches nothing.
    if (parsed.procedureEngine != engine.serial || parsed.procedureGeneration != procedures.generation()) {
        const QString key = parsed.name.startsWith(u'!') ? parsed.name.mid(1) : parsed.name;
        parsed.procedure = parsed.name.isEmpty() ? nullptr : procedures.find(key);
        parsed.procedureEngine = engine.serial;
        parsed.procedureGeneration = procedures.generation();
    }
    if (parsed.procedure) {
        interpreter::CallOriginalEntry(context, *parsed.procedure, parsed.arguments,
                                       interpreter::ProcedureCallMode::Function);
        // A function-mode call leaves its result in ResultRegister, which becomes the value.
        return engine.ResultRegister;
    }
    if (!parsed.arguments.isEmpty())
        interpreter::ReportError(engine, 6, platform::IconInformation, parsed.literal);
    return parsed.literal;
}

QString fillTemplate(engine::HandlerContext& context, const ParsedValue& parsed)
{
    QString result;
    for (const TemplatePiece& piece : parsed.pieces) {
        result += piece.literal;
        if (!piece.hasExpression) continue;
        const QString value = resolveParsed(context, *piece.parsed);
        // A name that resolves to itself names nothing: it leaves no trace.
        if (value != piece.expression) result += value;
    }
    // The quotes are stripped from the filled result, not from the template text; a result shorter
    // than two characters is returned whole.
    if (parsed.quoted && result.size() >= 2) return result.mid(1, result.size() - 2);
    return result;
}

// An operation that fails (division by zero, a result that is no finite
// number, a "%" or "\" operand beyond 32 bits) keeps its left operand.
double applyOperator(int code, double a, double b)
{
    // Starting from the left operand means any code not handled below, including Negate, leaves a
    // unchanged.
    double r = a;
    switch (code) {
    case ArithmeticToken::Add: r = a + b; break;
    case ArithmeticToken::Subtract: r = a - b; break;
    case ArithmeticToken::Multiply: r = a * b; break;
    // 5/0 gives 5 rather than an infinity.
    case ArithmeticToken::Divide: r = b == 0 ? a : a / b; break;
    case ArithmeticToken::Power: r = std::pow(a, b); break;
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
    default: break;
    }
    // 10^400 overflows to infinity, so the result is 10.
    return std::isfinite(r) ? r : a;
}

// Each token pushes at most one value, so a stack as long as the postfix list never overflows.
double evaluatePostfix(engine::HandlerContext& context, const std::vector<ArithmeticToken>& postfix)
{
    // The stack starts as zeros, as long as the list; a missing operand is 0.
    double small[32];
    std::vector<double> large;
    double* stack = small;
    if (postfix.size() > std::size(small)) {
        large.resize(postfix.size());
        stack = large.data();
    }
    // At least one slot is zeroed, so an empty list reads stack[0] and gives 0.
    std::fill(stack, stack + std::max<size_t>(postfix.size(), 1), 0.0);
    size_t top = 0;
    for (const ArithmeticToken& token : postfix) {
        if (token.code == ArithmeticToken::Operand) {
            // An operand with no text is a number written in the expression, pushed as it stands.
            if (token.text.isEmpty()) {
                stack[top++] = token.number;
                continue;
            }
            const ParsedValue& operand = *token.parsed;
            // A plain variable pushes its stored number directly, skipping the conversion to text
            // and back.
            if (operand.form == ParsedValue::Form::Name && operand.arguments.isEmpty() && !operand.name.isEmpty()) {
                // A plain variable: its remembered number, without its text.
                if (const Variable* variable = FindVariableByKey(*context.engine, operand.nameKey)) {
                    stack[top++] = variable->number();
                    continue;
                }
            }
            // Any other operand is resolved to text and then converted, so a name that resolves to
            // non-numeric text contributes whatever TextToNumber makes of it.
            stack[top++] = TextToNumber(resolveParsed(context, operand));
            continue;
        }
        // A missing operand reads as 0: a lone "3 +" in postfix computes 0 + 3.
        const double b = top > 0 ? stack[--top] : 0.0;
        const double a = top > 0 ? stack[--top] : 0.0;
        stack[top++] = applyOperator(token.code, a, b);
    }
    // The result is rounded half-even to 15 digits; operands left below stack[0] are ignored.
    return RoundHalfEven(stack[0], 15);
}

QString resolveParsed(engine::HandlerContext& context, const ParsedValue& parsed)
{
    switch (parsed.form) {
    case ParsedValue::Form::AsWritten: return parsed.literal;
    // Order matters because resolving either side may run user functions with effects.
    case ParsedValue::Form::Join: {
        // Left before right: evaluation may have effects (user functions).
        QString value = resolveParsed(context, *parsed.leftParsed);
        value += resolveParsed(context, *parsed.rightParsed);
        return value;
    }
    case ParsedValue::Form::Template: return fillTemplate(context, parsed);
    case ParsedValue::Form::Arithmetic: return FormatNumber(evaluatePostfix(context, parsed.postfix));
    case ParsedValue::Form::BracketedInner: return resolveParsed(context, *parsed.innerParsed);
    case ParsedValue::Form::Name: return resolveName(context, parsed);
    }
    return parsed.literal;
}

}  // namespace

QString ResolveParsed(engine::HandlerContext& context, const ParsedValue& parsed)
{
    return resolveParsed(context, parsed);
}

double EvaluateParsedArithmetic(engine::HandlerContext& context, const ParsedValue& parsed)
{
    return evaluatePostfix(context, parsed.postfix);
}

QString ResolveValue(engine::HandlerContext& context, const QString& text)
{
    // Keep the parsed form alive for the whole evaluation: the cache may
    // drop it while a nested evaluation fills it up.
    const std::shared_ptr<const ParsedValue> parsed = context.engine->valueCache.get(text);
    return resolveParsed(context, *parsed);
}

double EvaluateArithmetic(engine::HandlerContext& context, const QString& text)
{
    return evaluatePostfix(context, *context.engine->valueCache.arithmetic(text));
}

// Returns false only for an entry with no function or an unknown name with no answer constant; any
// call that ran returns true.
bool CallFunction(engine::HandlerContext& context, const QString& name, const QString& arguments, QString& value)
{
    engine::Engine& engine = *context.engine;
    const interpreter::xxCmdData* entry = engine.vocabulary().FunctionTable.find(name);
    if (!entry || !entry->function) {
        // Functions that are not part of this build count as unknown names.
        if (entry) return false;
        const QString constant = interpreter::ResourceTable::get(AnswerConstantsTable).lookup(name);
        if (constant.isEmpty()) return false;
        value = constant;
        return true;
    }
    QString argumentText = arguments;
    // When the entry lists particles, the arguments are extracted by them and rejoined with commas
    // before the call.
    if (!entry->Joshi.isEmpty())
        argumentText = ExtractFunctionArguments(arguments, entry->Joshi, entry->Flags).join(u',');
    QString result;
    try {
        entry->function(context, argumentText, result);
    } catch (const engine::NumericOverflow&) {
        interpreter::ReportMessage(engine,
                                   QStringLiteral("有効桁数をオーバーしています。\\n整数のみ指定可能な場合は10桁、小数は15桁まで有効です"),
                                   90, platform::IconWarning);
    } catch (const engine::HandlerFailure&) {
    }
    value = result;
    return true;
}

QString ResolveWithConstants(engine::HandlerContext& context, int tableId, const QString& text)
{
    engine::Engine& engine = *context.engine;
    // Each table's folded form is built once and kept.
    static QHash<int, std::shared_ptr<const QHash<QString, QString>>> scopes;
    auto it = scopes.constFind(tableId);
    if (it == scopes.constEnd()) {
        auto scope = std::make_shared<QHash<QString, QString>>();
        for (const auto& entry : interpreter::ResourceTable::get(tableId).entries()) {
            const QString key = NameKey(entry.first);
            if (!scope->contains(key)) scope->insert(key, entry.second);
        }
        it = scopes.insert(tableId, scope);
    }
    // Saving the previous scope lets these calls nest, each restoring its caller's scope on return
    // or throw.
    const QHash<QString, QString>* saved = engine.constantScope;
    engine.constantScope = it->get();
    QString value;
    try {
        value = ResolveValue(context, text);
    } catch (...) {
        engine.constantScope = saved;
        throw;
    }
    engine.constantScope = saved;
    return value;
}

double ToNumber(engine::HandlerContext& context, const QString& text)
{
    return TextToNumber(ResolveValue(context, text));
}

QStringList ValueListItems(const QString& text)
{
    QStringList items;
    int from = 0;
    while (true) {
        // NextListSeparator gives the index just past the next separator, or 0 when there is none,
        // so each item ends one character before that index.
        const int separator = NextListSeparator(text, from);
        if (separator == 0) break;
        items.append(text.mid(from, separator - 1 - from));
        from = separator;
    }
    // The remainder after the last separator is always an item, so empty text gives one empty
    // item.
    items.append(text.mid(from));
    return items;
}

// Items fill targets in order; surplus items are ignored and surplus targets left untouched.
void SplitValueList(engine::HandlerContext& context, const QString& text, bool evaluate,
                    std::initializer_list<ValueTarget> targets)
{
    const QStringList items = ValueListItems(text);
    qsizetype k = 0;
    for (const ValueTarget& target : targets) {
        if (k >= items.size()) break;
        const QString item = evaluate ? ResolveValue(context, items[k]) : items[k];
        ++k;
        if (const auto* textTarget = std::get_if<QString*>(&target)) {
            **textTarget = item;
            continue;
        }
        // A non-numeric item leaves a numeric target unchanged rather than failing.
        if (!IsNumericText(item)) continue;
        const double number = TextToNumber(item);
        std::visit(
            [number](auto* place) {
                using T = std::remove_pointer_t<decltype(place)>;
                if constexpr (std::is_same_v<T, qint32>) {
                    // An out-of-range value throws after earlier targets have already been
                    // written.
                    if (!ToInt32(number, *place)) throw engine::NumericOverflow();
                } else if constexpr (std::is_same_v<T, qint16>) {
                    if (!ToInt16(number, *place)) throw engine::NumericOverflow();
                } else if constexpr (std::is_same_v<T, float>) {
                    // Only finite values beyond float's range throw; infinities and NaN pass
                    // through and convert as they are.
                    if (std::isfinite(number) && std::fabs(number) > 3.402823466e38) throw engine::NumericOverflow();
                    *place = float(number);
                } else if constexpr (std::is_same_v<T, double>) {
                    *place = number;
                }
            },
            target);
    }
}

}  // namespace qoz::language
