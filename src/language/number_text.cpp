#include "language/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace qoz::language {

namespace {

// The half-width form of a full-width ASCII variant or the ideographic space;
// every other character is returned as it is.
char16_t halfWidth(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= 0xFF01 && u <= 0xFF5E) return char16_t(u - 0xFEE0);
    if (u == 0x3000) return u' ';
    return u;
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool isHexDigit(char16_t c)
{
    return isDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// The longest prefix of a text that has the numeric form, and its value.
struct LeadingNumber {
    qsizetype length = 0;  // 0: no prefix has the numeric form
    double value = 0;
    bool inRange = true;  // false when a decimal overflows a double
};

// Rough decimal magnitude of digits × 10^exponent, used only to tell an
// overflow from an underflow when the conversion reports either.
bool overflows(const std::string& integerDigits, const std::string& fractionDigits, long exponent)
{
    const auto firstInteger = integerDigits.find_first_not_of('0');
    if (firstInteger != std::string::npos) return long(integerDigits.size() - firstInteger) - 1 + exponent > 0;
    const auto firstFraction = fractionDigits.find_first_not_of('0');
    if (firstFraction == std::string::npos) return false;
    return -long(firstFraction) - 1 + exponent > 0;
}

LeadingNumber scanLeadingNumber(QStringView text)
{
    const qsizetype n = text.size();
    auto at = [&](qsizetype i) -> char16_t { return i < n ? halfWidth(text[i]) : u'\0'; };
    auto skipSpaces = [&](qsizetype i) {
        while (at(i) == u' ') ++i;
        return i;
    };

    LeadingNumber result;
    qsizetype i = skipSpaces(0);

    // Hexadecimal form.
    if (at(i) == u'&' && (at(i + 1) == u'H' || at(i + 1) == u'h')) {
        qsizetype j = i + 2;
        std::string digits;
        while (digits.size() < 8 && isHexDigit(at(j))) digits.push_back(char(at(j++)));
        if (digits.empty()) return result;
        quint32 value = 0;
        std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
        result.length = skipSpaces(j);
        result.value = double(value);
        return result;
    }

    bool negative = false;
    if (at(i) == u'+' || at(i) == u'-') {
        negative = at(i) == u'-';
        ++i;
    }

    // Integer part: a plain run of digits, or a run of one to three digits
    // followed by groups of a comma and exactly three digits.
    std::string integerDigits;
    while (isDigit(at(i))) integerDigits.push_back(char(at(i++)));
    if (!integerDigits.empty() && integerDigits.size() <= 3) {
        while (at(i) == u',' && isDigit(at(i + 1)) && isDigit(at(i + 2)) && isDigit(at(i + 3))) {
            for (int k = 1; k <= 3; ++k) integerDigits.push_back(char(at(i + k)));
            i += 4;
        }
    }

    // Fraction.
    std::string fractionDigits;
    if (at(i) == u'.') {
        qsizetype j = i + 1;
        while (isDigit(at(j))) fractionDigits.push_back(char(at(j++)));
        if (!integerDigits.empty() || !fractionDigits.empty()) i = j;
    }
    if (integerDigits.empty() && fractionDigits.empty()) return result;

    // Exponent; without digits the letter is not part of the number.
    std::string exponentText;
    long exponent = 0;
    const char16_t e = at(i);
    if (e == u'E' || e == u'e' || e == u'D' || e == u'd') {
        qsizetype j = i + 1;
        std::string candidate;
        if (at(j) == u'+' || at(j) == u'-') candidate.push_back(char(at(j++)));
        const qsizetype firstDigit = j;
        while (isDigit(at(j))) {
            candidate.push_back(char(at(j)));
            if (exponent < 100000) exponent = exponent * 10 + (at(j) - u'0');
            ++j;
        }
        if (j > firstDigit) {
            exponentText = candidate;
            if (candidate.front() == '-') exponent = -exponent;
            i = j;
        } else {
            exponent = 0;
        }
    }
    result.length = skipSpaces(i);

    std::string number = integerDigits.empty() ? std::string("0") : integerDigits;
    if (!fractionDigits.empty()) number += '.' + fractionDigits;
    if (!exponentText.empty()) number += 'e' + exponentText;
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    Q_UNUSED(end);
    if (error == std::errc::result_out_of_range) {
        // Too large is not a number; too small to be held is zero.
        result.inRange = !overflows(integerDigits, fractionDigits, exponent);
        value = 0;
    }
    result.value = negative ? -value : value;
    return result;
}

// Halves-to-even rounding to a whole number, independent of the floating
// point environment's rounding mode.
double roundWholeHalfEven(double value)
{
    const double lower = std::floor(value);
    const double fraction = value - lower;  // exact for every finite double
    if (fraction > 0.5) return lower + 1;
    if (fraction < 0.5) return lower;
    return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

// Plain whole numbers ("123", "-45") are by far the most common numeric
// texts: read them without the general scanner. False for anything else.
bool readPlainInteger(QStringView text, double& value)
{
    const qsizetype n = text.size();
    if (n == 0 || n > 15) return false;
    qsizetype i = 0;
    bool negative = false;
    if (text[0] == u'-') {
        negative = true;
        i = 1;
        if (n == 1) return false;
    }
    qint64 v = 0;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') return false;
        v = v * 10 + (c - u'0');
    }
    value = negative ? -double(v) : double(v);
    return true;
}

}  // namespace

bool ReadPlainWholeNumber(QStringView text, double& value)
{
    return readPlainInteger(text, value);
}

bool IsNumericText(QStringView text)
{
    double plain = 0;
    if (readPlainInteger(text, plain)) return true;
    if (text.isEmpty()) return false;
    const LeadingNumber number = scanLeadingNumber(text);
    return number.length == text.size() && number.inRange;
}

double TextToNumber(QStringView text)
{
    double plain = 0;
    if (readPlainInteger(text, plain)) return plain;
    const LeadingNumber number = scanLeadingNumber(text);
    return number.inRange ? number.value : 0;
}

QString FormatNumber(double value)
{
    if (!std::isfinite(value) || value == 0) return QStringLiteral("0");
    // Whole numbers below 10^15 are written out digit by digit.
    if (std::fabs(value) < 1e15 && value == std::trunc(value)) {
        qint64 whole = qint64(value);
        char16_t digits[20];
        int at = 20;
        const bool negative = whole < 0;
        if (negative) whole = -whole;
        do {
            digits[--at] = char16_t(u'0' + whole % 10);
            whole /= 10;
        } while (whole != 0);
        if (negative) digits[--at] = u'-';
        return QString(reinterpret_cast<const QChar*>(digits + at), 20 - at);
    }

    // d.dddddddddddddde±x: fifteen significant digits, correctly rounded.
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    const std::string scientific(buffer, written.ptr);
    const auto ePosition = scientific.find('e');
    const bool negative = scientific.front() == '-';
    std::string digits;
    for (std::size_t k = negative ? 1 : 0; k < ePosition; ++k)
        if (scientific[k] != '.') digits.push_back(scientific[k]);
    int exponent = 0;
    const char* exponentStart = scientific.data() + ePosition + 1;
    if (*exponentStart == '+') ++exponentStart;
    std::from_chars(exponentStart, scientific.data() + scientific.size(), exponent);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out = negative ? "-" : "";
    if (exponent < -4 || exponent >= 15) {
        out += digits[0];
        if (digits.size() > 1) out += '.' + digits.substr(1);
        out += exponent < 0 ? "E-" : "E+";
        const std::string exponentDigits = std::to_string(std::abs(exponent));
        if (exponentDigits.size() < 2) out += '0';
        out += exponentDigits;
    } else if (exponent >= 0) {
        const std::size_t integerLength = std::size_t(exponent) + 1;
        if (digits.size() <= integerLength) {
            out += digits + std::string(integerLength - digits.size(), '0');
        } else {
            out += digits.substr(0, integerLength) + '.' + digits.substr(integerLength);
        }
    } else {
        out += "0." + std::string(std::size_t(-exponent - 1), '0') + digits;
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

QString NormaliseNumber(QStringView text)
{
    return FormatNumber(TextToNumber(text));
}

double RoundHalfEven(double value, int places)
{
    if (!std::isfinite(value)) return value;
    places = std::clamp(places, 0, 340);
    // Whole numbers, and every double of 2^52 or more, have nothing to round.
    if (value == std::trunc(value)) return value == 0 ? 0.0 : value;
    if (places == 0) {
        const double rounded = roundWholeHalfEven(value);
        return rounded == 0 ? 0.0 : rounded;
    }

    // The fixed form with `places` decimals is the exact binary value rounded
    // correctly (ties to even); reading it back gives the nearest double.
    char buffer[720];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, places);
    double rounded = 0;
    std::from_chars(buffer, written.ptr, rounded);
    return rounded == 0 ? 0.0 : rounded;
}

bool ToInt32(double value, qint32& result)
{
    if (!std::isfinite(value)) return false;
    const double rounded = roundWholeHalfEven(value);
    if (rounded < -2147483648.0 || rounded > 2147483647.0) return false;
    result = qint32(rounded);
    return true;
}

bool ToInt16(double value, qint16& result)
{
    if (!std::isfinite(value)) return false;
    const double rounded = roundWholeHalfEven(value);
    if (rounded < -32768.0 || rounded > 32767.0) return false;
    result = qint16(rounded);
    return true;
}

}  // namespace qoz::language
