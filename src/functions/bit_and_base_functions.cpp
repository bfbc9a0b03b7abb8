#include "functions/numeric_functions.h"

#include "interpreter/handler_failure.h"
#include "interpreter/value_resolver.h"
#include "language/number_text.h"

namespace qoz::functions {

namespace {

using interpreter::HandlerContext;

// The two 32-bit operands of a bit function. A missing operand is 0; one
// that is no number makes the function give the empty text (false); one
// beyond the 32-bit range abandons the handler with the overflow message.
bool wholeOperands(HandlerContext& context, const QString& arguments, qint32& a, qint32& b)
{
    const QStringList items = interpreter::ValueListItems(arguments);
    qint32* const targets[] = {&a, &b};
    for (int k = 0; k < 2; ++k) {
        *targets[k] = 0;
        if (k >= items.size()) continue;
        const QString value = interpreter::ResolveValue(context, items[k]);
        if (!language::IsNumericText(value)) return false;
        if (!language::ToInt32(language::TextToNumber(value), *targets[k])) throw interpreter::NumericOverflow();
    }
    return true;
}

template <qint32 (*Operation)(qint32, qint32)>
void bitFunction(HandlerContext& context, const QString& arguments, QString& result)
{
    qint32 a = 0;
    qint32 b = 0;
    if (wholeOperands(context, arguments, a, b)) result = QString::number(Operation(a, b));
}

qint32 bitOr(qint32 a, qint32 b)
{
    return a | b;
}
qint32 bitAnd(qint32 a, qint32 b)
{
    return a & b;
}
qint32 bitXor(qint32 a, qint32 b)
{
    return a ^ b;
}
qint32 bitImplication(qint32 a, qint32 b)
{
    return ~a | b;
}
qint32 bitEquivalence(qint32 a, qint32 b)
{
    return ~(a ^ b);
}

// Half-width form of the full-width ASCII characters (Ａ-Ｚ, ０-９, ＆ ...).
QString asciiHalfWidth(QString text)
{
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        if (u >= 0xFF01 && u <= 0xFF5E)
            c = QChar(char16_t(u - 0xFEE0));
        else if (u == 0x3000)
            c = QChar(u' ');
    }
    return text;
}

// １０進数: a hexadecimal text ("&h" in front allowed) read digit by digit
// into a double, so long texts do not overflow.
void decimalOfHex(HandlerContext& context, const QString& arguments, QString& result)
{
    QString text = asciiHalfWidth(interpreter::ResolveValue(context, arguments));
    if (text.startsWith(QLatin1String("&h"), Qt::CaseInsensitive)) text.remove(0, 2);
    double sum = 0;
    for (const QChar c : text) {
        const int digit = c.isDigit() && c.unicode() < 128               ? c.unicode() - u'0'
                          : (c.toUpper() >= u'A' && c.toUpper() <= u'F') ? c.toUpper().unicode() - u'A' + 10
                                                                         : -1;
        if (digit < 0) return;
        sum = sum * 16 + digit;
    }
    result = language::FormatNumber(sum);
}

// １６進数: upper-case digits without prefix. A negative number is written as
// its 32-bit two's complement (-1 gives FFFFFFFF).
void hexOfNumber(HandlerContext& context, const QString& arguments, QString& result)
{
    qint32 value = 0;
    if (!language::ToInt32(interpreter::ToNumber(context, arguments), value)) throw interpreter::NumericOverflow();
    result = QString::number(quint32(value), 16).toUpper();
}

}  // namespace

void registerBitAndBaseFunctions(interpreter::HandlerBindings& bindings)
{
    static constexpr interpreter::FunctionRow Functions[] = {
        {u"論理和", &bitFunction<&bitOr>},
        {u"論理積", &bitFunction<&bitAnd>},
        {u"排他的論理和", &bitFunction<&bitXor>},
        {u"論理包含", &bitFunction<&bitImplication>},
        {u"論理等価", &bitFunction<&bitEquivalence>},
        {u"１０進数", &decimalOfHex},
        {u"１６進数", &hexOfNumber},
    };
    bindings.add(Functions);
}

}  // namespace qoz::functions
