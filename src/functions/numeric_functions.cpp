#include "functions/numeric_functions.h"

#include "interpreter/handler.h"
#include "interpreter/handler_failure.h"
#include "interpreter/message_reporting.h"
#include "interpreter/value_resolver.h"
#include "language/number_text.h"
#include "platform/message_box_style.h"

#include <cmath>

namespace qoz::functions {

using runtime::Message;

namespace {

using interpreter::HandlerContext;
using interpreter::ToNumber;
using language::FormatNumber;

// Degrees to radians with π taken as 3.14159 (3.14159 ÷ 180). Programs that
// draw with the turtle depend on exactly this value, so it is not the
// full-precision constant.
constexpr double DegreesToRadians = 0.017453277777777776;
constexpr double Pi = 3.14159;

// Stores a computed number; an operation without a real result (NaN, an
// infinite logarithm) leaves the result empty.
void setNumber(QString& result, double value)
{
    if (std::isfinite(value)) result = FormatNumber(value);
}

// The number of the first item of a particle function's argument list.
double firstNumber(HandlerContext& context, const QString& arguments)
{
    return ToNumber(context, interpreter::ValueListItems(arguments).value(0));
}

void absoluteValue(HandlerContext& context, const QString& arguments, QString& result)
{
    setNumber(result, std::fabs(ToNumber(context, arguments)));
}

void squareRoot(HandlerContext& context, const QString& arguments, QString& result)
{
    const double x = ToNumber(context, arguments);
    if (x >= 0) setNumber(result, std::sqrt(x));
}

void exponential(HandlerContext& context, const QString& arguments, QString& result)
{
    const double value = std::exp(ToNumber(context, arguments));
    if (!std::isfinite(value)) throw interpreter::NumericOverflow();
    setNumber(result, value);
}

void logarithm(HandlerContext& context, const QString& arguments, QString& result)
{
    const double x = ToNumber(context, arguments);
    if (x > 0) setNumber(result, std::log(x));
}

void sine(HandlerContext& context, const QString& arguments, QString& result)
{
    setNumber(result, std::sin(firstNumber(context, arguments) * DegreesToRadians));
}

void cosine(HandlerContext& context, const QString& arguments, QString& result)
{
    setNumber(result, std::cos(firstNumber(context, arguments) * DegreesToRadians));
}

void tangent(HandlerContext& context, const QString& arguments, QString& result)
{
    setNumber(result, std::tan(firstNumber(context, arguments) * DegreesToRadians));
}

void radians(HandlerContext& context, const QString& arguments, QString& result)
{
    setNumber(result, firstNumber(context, arguments) * DegreesToRadians);
}

void arcTangent(HandlerContext& context, const QString& arguments, QString& result)
{
    setNumber(result, std::atan(ToNumber(context, arguments)));
}

// Both inverse functions go through the arc tangent; ±1 divides by zero and
// anything beyond has no root, so both give the empty text.
void arcSine(HandlerContext& context, const QString& arguments, QString& result)
{
    const double x = ToNumber(context, arguments);
    const double root = 1 - x * x;
    if (root > 0) setNumber(result, std::atan(x / std::sqrt(root)));
}

void arcCosine(HandlerContext& context, const QString& arguments, QString& result)
{
    const double x = ToNumber(context, arguments);
    const double root = 1 - x * x;
    if (root > 0) setNumber(result, std::atan(-x / std::sqrt(root)) + 2 * std::atan(1.0));
}

void pi(HandlerContext&, const QString&, QString& result)
{
    result = FormatNumber(Pi);
}

// x·10^places, dividing by an exact power of ten for negative places.
double scaleUp(double x, double places)
{
    return places >= 0 ? x * std::pow(10.0, places) : x / std::pow(10.0, -places);
}

double scaleDown(double x, double places)
{
    return places >= 0 ? x / std::pow(10.0, places) : x * std::pow(10.0, -places);
}

// The decimal a scaled number stands for: 1.15 × 100 is held as
// 114.99999999999999 and 2.675 × 100 as 267.49999999999997. Reading the
// product back at fifteen significant digits gives 115 and 267.5, which is
// what the program wrote; a cut or a ceiling taken on the raw product would
// lose or gain a whole unit.
double absorbNoise(double value)
{
    if (!std::isfinite(value)) return value;
    return QString::number(value, 'g', 15).toDouble();
}

void requireFinite(double value)
{
    if (!std::isfinite(value)) throw interpreter::NumericOverflow();
}

// 切り捨て: cut toward zero at `places` decimals (negative places cut to tens,
// hundreds ...).
void cutDown(HandlerContext& context, const QString& arguments, QString& result)
{
    double x = 0;
    double places = 0;
    interpreter::SplitValueList(context, arguments, true, {&x, &places});
    const double value = places == 0 ? std::trunc(x) : scaleDown(std::trunc(absorbNoise(scaleUp(x, places))), places);
    requireFinite(value);
    result = FormatNumber(value);
}

void floorValue(HandlerContext& context, const QString& arguments, QString& result)
{
    setNumber(result, std::floor(ToNumber(context, arguments)));
}

// 四捨五入: the place counts digits the Japanese way. Place p > 0 keeps p − 1
// decimals, place 0 keeps none, a negative place rounds to 10^−p. Halves go
// away from zero.
void roundAtPlace(HandlerContext& context, const QString& arguments, QString& result)
{
    double x = 0;
    double place = 0;
    interpreter::SplitValueList(context, arguments, true, {&x, &place});
    const double decimals = place > 0 ? place - 1 : place;
    const double scaled = absorbNoise(scaleUp(x, decimals));
    const double value = scaleDown(std::trunc(scaled + (x < 0 ? -0.5 : 0.5)), decimals);
    requireFinite(value);
    result = FormatNumber(value);
}

// 切り上げ: the true ceiling at `places` decimals, taken on the decimal the
// scaled number stands for (2.05 gives 3, 2.0 gives 2, -2.5 gives -2).
void ceiling(HandlerContext& context, const QString& arguments, QString& result)
{
    double x = 0;
    double places = 0;
    interpreter::SplitValueList(context, arguments, true, {&x, &places});
    const double value = scaleDown(std::ceil(absorbNoise(scaleUp(x, places))), places);
    requireFinite(value);
    result = FormatNumber(value);
}

// 乱数: a whole number from 0 to n (n included), drawn from the engine's
// generator, which every run seeds afresh.
void randomNumber(HandlerContext& context, const QString& arguments, QString& result)
{
    const QString value = interpreter::ResolveValue(context, arguments);
    if (!language::IsNumericText(value)) return;
    qint32 count = 0;
    if (!language::ToInt32(language::TextToNumber(value) + 1, count)) {
        interpreter::ReportError(context, Message::NumberTooLarge, platform::IconError);
        return;
    }
    // A single-precision draw from [0, 1): 24 random bits.
    const float draw = float(context.random().generate() >> 8) * (1.0f / 16777216.0f);
    result = FormatNumber(std::floor(double(count) * double(draw)));
}

// Digits of |value| rounded half away from zero to `decimals` places, with
// "," between groups of three and "." before the decimals; a leading "-"
// when the rounded value is not zero.
QString groupedNumber(double value, int decimals)
{
    const double scaled = std::round(absorbNoise(std::fabs(value) * std::pow(10.0, decimals)));
    QString digits = QString::number(scaled, 'f', 0);
    while (digits.size() <= decimals) digits.prepend(u'0');
    const QString whole = digits.left(digits.size() - decimals);
    QString grouped;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped.append(u',');
        grouped.append(whole[i]);
    }
    if (decimals > 0) grouped += u'.' + digits.right(decimals);
    if (value < 0 && scaled != 0) grouped.prepend(u'-');
    return grouped;
}

// パーセント and 通貨形式 use the Japanese number and currency forms: two
// decimals for a percentage, the yen sign and no decimals for money.
void percent(HandlerContext& context, const QString& arguments, QString& result)
{
    const double value = ToNumber(context, arguments) * 100;
    requireFinite(value);
    result = groupedNumber(value, 2) + u'%';
}

void currency(HandlerContext& context, const QString& arguments, QString& result)
{
    const double value = ToNumber(context, arguments);
    requireFinite(value);
    QString text = groupedNumber(value, 0);
    const bool negative = text.startsWith(u'-');
    if (negative) text.remove(0, 1);
    result = (negative ? QStringLiteral("-") : QString()) + QChar(0x00A5) + text;
}

// A byte count as a short text: bytes below 1 KB, otherwise the largest
// unit (1024-based) that leaves at least 1, with three significant digits
// cut (not rounded) as the byte-size formatter of the desktop does:
// 1536 gives "1.50 KB", 10240 "10.0 KB", 1048576 "1.00 MB".
QString byteSizeText(qint64 bytes)
{
    if (bytes > -1024 && bytes < 1024) return QString::number(bytes) + QStringLiteral(" バイト");
    static const char* const units[] = {"KB", "MB", "GB", "TB", "PB", "EB"};
    const bool negative = bytes < 0;
    double size = std::fabs(double(bytes)) / 1024;
    int unit = 0;
    while (size >= 1024 && unit < 5) {
        size /= 1024;
        ++unit;
    }
    const int decimals = size < 10 ? 2 : size < 100 ? 1 : 0;
    const double factor = std::pow(10.0, decimals);
    const double cut = std::floor(absorbNoise(size * factor)) / factor;
    return (negative ? QStringLiteral("-") : QString()) + QString::number(cut, 'f', decimals) + u' '
           + QLatin1String(units[unit]);
}

void fileSizeText(HandlerContext& context, const QString& arguments, QString& result)
{
    const QString text = interpreter::ResolveValue(context, arguments);
    if (!language::IsNumericText(text)) return;
    const double number = language::TextToNumber(text);
    qint64 bytes = 0;
    if (text.size() < 10) {
        qint32 small = 0;
        if (!language::ToInt32(number, small)) throw interpreter::NumericOverflow();
        bytes = small;
    } else {
        const double rounded = std::nearbyint(number);  // halves to even
        if (!(rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0))
            throw interpreter::NumericOverflow();
        bytes = qint64(rounded);
    }
    result = byteSizeText(bytes);
}

}  // namespace

void registerNumericFunctions(interpreter::HandlerBindings& bindings)
{
    static constexpr interpreter::FunctionRow Functions[] = {
        {u"絶対値", &absoluteValue},
        {u"平方根", &squareRoot},
        {u"べき乗", &exponential},
        {u"ログ", &logarithm},
        {u"サイン", &sine},
        {u"コサイン", &cosine},
        {u"タンジェント", &tangent},
        {u"ラジアン", &radians},
        {u"アークタンジェント", &arcTangent},
        {u"アークサイン", &arcSine},
        {u"アークコサイン", &arcCosine},
        {u"円周率", &pi},
        {u"切り捨て", &cutDown},
        {u"小数切り捨て", &floorValue},
        {u"四捨五入", &roundAtPlace},
        {u"切り上げ", &ceiling},
        {u"乱数", &randomNumber},
        {u"パーセント", &percent},
        {u"通貨形式", &currency},
        {u"ファイルサイズ形式", &fileSizeText},
    };
    bindings.add(Functions);
    registerBitAndBaseFunctions(bindings);
    registerColourFunctions(bindings);
}

}  // namespace qoz::functions
