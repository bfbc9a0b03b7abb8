/*
 * Unit tests for the number-text and list-text helpers. They cover which texts count as numbers,
 * how the longest numeric prefix is read, fifteen-digit formatting and normalising, half-even
 * rounding, range-checked conversion to 32- and 16-bit integers, escaping of separators inside a
 * field, and finding the nth occurrence of a part. Each test walks a table of cases through one
 * function and attaches the offending input to every failed expectation. The tests share no state;
 * the helpers below only turn UTF-16 literals into QStrings for the calls and into quoted text for
 * the failure output.
 */
#include <gtest/gtest.h>

#include "language/list_text.h"
#include "language/number_text.h"

#include <QString>

#include <cmath>
#include <limits>
#include <ostream>

// Readable failure output for texts.
static void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

using namespace qoz::language;

// Builds the QString from a null-terminated UTF-16 literal, so full-width and Japanese characters
// reach the functions under test without passing through a narrow encoding.
QString Q(const char16_t* text)
{
    return QString::fromUtf16(text);
}

std::string Show(const char16_t* text)
{
    // Goes through UTF-8, so full-width characters in a failing case print as themselves, and the
    // quotes make leading or trailing spaces visible.
    return "\"" + Q(text).toStdString() + "\"";
}

// Inf and NaN feed the non-finite cases of formatting, rounding and integer conversion.
constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The accepted texts pin the grammar. Spaces, ASCII or ideographic, are allowed only at the ends.
// They surround an optional sign, digits in optional comma groups of three, an optional point with
// digits on at least one side, and an optional E or D exponent with at least one digit. The other
// form is &H with one to eight hex digits. A full-width character is taken like its ASCII
// counterpart.
TEST(NumberTextIsNumeric, AcceptedForms)
{
    const char16_t* accepted[] = {
        u"0",
        u"1.0",
        u"00012",
        u"-5",
        u"+5",
        // Full-width digits, signs, point, comma, exponent letter and spaces.
        u"１２",
        u"－５",
        u"＋５",
        u"１．５",
        u"１，０００",
        u"１Ｅ３",
        u"　１２　",
        // Digit groups of exactly three.
        u"1,000",
        u"12,345,678",
        u"999,999.25",
        u"-1,000E2",
        // Point without fraction or without integer part.
        u"1.",
        u".5",
        u"．５",
        u"-.5",
        u"1.E3",
        // Exponents.
        u"1E3",
        u"1e3",
        u"1D3",
        u"1d-3",
        u"1E+3",
        u"2.5E-07",
        // Spaces at either end.
        u" 12 ",
        u"   -3.5E2   ",
        // Hexadecimal.
        u"&HFF",
        u"&hff",
        u"&Hff",
        u"＆ＨＦＦ",
        u" &H1F ",
        u"&HFFFFFFFF",
        u"&H0",
        // Too small to be held: reads as 0 but is a number.
        u"1E-400",
    };
    for (const char16_t* text : accepted) EXPECT_TRUE(IsNumericText(Q(text))) << Show(text);
}

// A comma group that is not three digits makes the text a list rather than a number. A value
// beyond a double is rejected while one that underflows to zero is accepted, so the check looks at
// the value as well as the syntax.
TEST(NumberTextIsNumeric, RejectedForms)
{
    const char16_t* rejected[] = {
        u"",
        u" ",
        u"　",
        u"abc",
        u"1/2",
        u"12ab",
        u"1 2",
        u"1.2.3",
        // Lists and misplaced group commas.
        u"1,2",
        u"１，２",
        u"1,0000",
        u"1000,000",
        u",100",
        u"1,000,",
        u"1,00.5",
        u"1.000,000",
        // Signs and points without digits, spaces inside, trailing signs.
        u".",
        u"-",
        u"+",
        u"-.",
        u"- 5",
        u"5-",
        u"--5",
        // Incomplete exponents.
        u"1E",
        u"1E+",
        u"E5",
        u"1e5.5",
        // Hexadecimal without digits, with a sign, with more than eight digits.
        u"&H",
        u"&HG",
        u"-&H10",
        u"&H123456789",
        u"0x10",
        // Beyond a double.
        u"1E400",
        u"-1E400",
        // Forms this test does not take.
        u"$5",
        u"(5)",
        u"\t5",
        u"5\t",
        u"1_000",
    };
    for (const char16_t* text : rejected) EXPECT_FALSE(IsNumericText(Q(text))) << Show(text);
}

// Compared with EXPECT_EQ, so each decimal case relies on the reader giving exactly the nearest
// double, e.g. "0.1" must equal the literal 0.1.
struct TextNumberCase {
    const char16_t* text;
    double expected;
};

// TextToNumber never fails. It reads the longest prefix that is itself numeric text and returns 0
// when there is none. For example, "1,0000" stops after "1,000" and gives 1000, and "&H123456789"
// stops after eight hex digits and gives 0x12345678. An overflowing prefix such as "1E400" also
// gives 0.
TEST(NumberTextTextToNumber, ReadsTheLongestNumericPrefix)
{
    const TextNumberCase cases[] = {
        {u"abc", 0},
        {u"", 0},
        {u"12ab", 12},
        {u"１２", 12},
        {u"１２ab", 12},
        {u"&HFF", 255},
        {u"&HFFFFFFFF", 4294967295.0},
        {u"&HFFx", 255},
        {u"&H123456789", double(0x12345678)},
        {u"1,000", 1000},
        {u"12,345,678.9", 12345678.9},
        {u" -3.5E2 ", -350},
        {u"－３．５Ｅ２", -350},
        {u"1D2", 100},
        {u"0.1", 0.1},
        {u".5x", 0.5},
        {u"1.5.2", 1.5},
        // The list "1,2" is not a number: its first item is.
        {u"1,2", 1},
        {u"1,00", 1},
        // "1,000" is a numeric prefix of "1,0000".
        {u"1,0000", 1000},
        // Exponent letters without digits are not part of the number.
        {u"1E", 1},
        {u"1E+x", 1},
        {u"2Dx", 2},
        {u"-x", 0},
        {u"- 5", 0},
        {u"1E400", 0},
        {u"1E-400", 0},
        {u"123456789012345678901234567890", 1.2345678901234568e29},
    };
    for (const TextNumberCase& c : cases) EXPECT_EQ(TextToNumber(Q(c.text)), c.expected) << Show(c.text);
}

// Each full-width text must be numeric as a whole and give the same value as its ASCII twin.
TEST(NumberTextTextToNumber, AgreesWithTheNumericTestOnWholeTexts)
{
    // A numeric text is read whole; its value does not depend on width.
    const char16_t* pairs[][2] = {
        {u"１，２３４．５", u"1,234.5"},
        {u"　－．２５ｅ１　", u"-.25e1"},
        {u"＆ｈ１ｆ", u"&h1f"},
    };
    for (const auto& pair : pairs) {
        EXPECT_TRUE(IsNumericText(Q(pair[0]))) << Show(pair[0]);
        EXPECT_EQ(TextToNumber(Q(pair[0])), TextToNumber(Q(pair[1]))) << Show(pair[0]);
    }
    // These fixed values anchor the pair comparisons, which would still pass if both texts were
    // read wrongly in the same way.
    EXPECT_EQ(TextToNumber(u"1,234.5"), 1234.5);
    EXPECT_EQ(TextToNumber(u"-.25e1"), -2.5);
    EXPECT_EQ(TextToNumber(u"&h1f"), 31);
}

struct FormatCase {
    double value;
    const char* expected;
};

// FormatNumber rounds to fifteen significant digits first and then picks the form. Plain notation
// is used for decimal exponents from -4 to 14, and the E form otherwise, with an explicit sign and
// at least two exponent digits. For example, 999999999999999.5 rounds to 1E15 and so takes the E
// form. Negative zero, NaN and both infinities all print "0".
TEST(NumberTextFormatNumber, PlainAndExponentForms)
{
    const FormatCase cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {2.5, "2.5"},
        {-2.5, "-2.5"},
        {100, "100"},
        {123.456, "123.456"},
        {500000500000, "500000500000"},
        {123456789012345, "123456789012345"},
        {-123456789012345, "-123456789012345"},
        {1E14, "100000000000000"},
        {1E15, "1E+15"},
        {-1E15, "-1E+15"},
        {1234567890123456, "1.23456789012346E+15"},
        {1E100, "1E+100"},
        {0.0001, "0.0001"},
        {0.00012345, "0.00012345"},
        {0.00001, "1E-05"},
        {1.5E-07, "1.5E-07"},
        {-1.5E-300, "-1.5E-300"},
        {9.99999999999999E-05, "9.99999999999999E-05"},
        // The form is chosen after rounding to fifteen digits.
        {9.999999999999999E-05, "0.0001"},
        {999999999999999.0, "999999999999999"},
        {999999999999999.5, "1E+15"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {NaN, "0"},
        {Inf, "0"},
        {-Inf, "0"},
    };
    for (const FormatCase& c : cases) EXPECT_EQ(FormatNumber(c.value), QString::fromLatin1(c.expected)) << c.value;
    // Rounding to fifteen places before formatting gives the same text as formatting the raw sum.
    EXPECT_EQ(FormatNumber(RoundHalfEven(0.1 + 0.2, 15)), Q(u"0.3"));
}

// Each expectation equals FormatNumber of the value TextToNumber reads from the text, so "0.10"
// and "0.1" share one text, "-0" becomes "0", and non-numeric "abc" becomes "0".
TEST(NumberTextNormaliseNumber, OneTextPerValue)
{
    const std::pair<const char16_t*, const char*> cases[] = {
        {u"1.0", "1"},
        {u"1", "1"},
        {u"１", "1"},
        {u"  2.50  ", "2.5"},
        {u"0.10", "0.1"},
        {u"1,000", "1000"},
        {u"-0", "0"},
        {u"1E15", "1E+15"},
        {u"&HFF", "255"},
        {u"abc", "0"},
        {u"12ab", "12"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(NormaliseNumber(Q(text)), QString::fromLatin1(expected)) << Show(text);
}

struct RoundCase {
    double value;
    int places;
    double expected;
};

// Exact binary ties go to the even neighbour, so 0.125 at two places gives 0.12. Where the decimal
// tie is not exact, the held binary value decides: 2.665 is held slightly above the tie and rounds
// up. At fifteen places 6E-16 becomes 1E-15 and 4.9E-16 becomes 0, while 1E20 and 2^52+1 come back
// unchanged.
TEST(NumberTextRoundHalfEven, HalvesGoToTheEvenNeighbour)
{
    const RoundCase cases[] = {
        {0.5, 0, 0},
        {1.5, 0, 2},
        {2.5, 0, 2},
        {3.5, 0, 4},
        {-2.5, 0, -2},
        {-3.5, 0, -4},
        {2.4999999999999996, 0, 2},
        {2.5000000000000004, 0, 3},
        // Halves held exactly in binary.
        {0.125, 2, 0.12},
        {0.375, 2, 0.38},
        {-0.125, 2, -0.12},
        {0.25, 1, 0.2},
        // Decimal halves are not exact in binary: the held value decides.
        // 2.675 is 2.67499999999999982..., 2.665 is 2.66500000000000003...
        {2.675, 2, 2.67},
        {2.665, 2, 2.67},
        {1.005, 2, 1.0},
        {123.456, 1, 123.5},
        // The arithmetic result rule: fifteen places.
        {0.1 + 0.2, 15, 0.3},
        {10.0 / 3, 15, 3.333333333333333},
        {1.0 / 3, 15, 0.333333333333333},
        {1.23456789012345678, 15, 1.234567890123457},
        {1E-15, 15, 1E-15},
        {6E-16, 15, 1E-15},
        {4.9E-16, 15, 0},
        {1E20, 15, 1E20},
        {4503599627370497.0, 15, 4503599627370497.0},
    };
    for (const RoundCase& c : cases)
        EXPECT_EQ(RoundHalfEven(c.value, c.places), c.expected) << c.value << " at " << c.places;
}

// signbit is checked separately because EXPECT_EQ treats -0 and 0 as equal. Rounding to zero must
// give +0 even from negative inputs.
TEST(NumberTextRoundHalfEven, ZeroIsPositiveAndNonFiniteIsKept)
{
    const std::pair<double, int> zeros[] = {{-4.9E-16, 15}, {-0.004, 2}, {-0.5, 0}, {-0.0, 15}, {-0.0, 0}};
    for (const auto& [value, places] : zeros) {
        const double rounded = RoundHalfEven(value, places);
        EXPECT_EQ(rounded, 0) << value << " at " << places;
        EXPECT_FALSE(std::signbit(rounded)) << value << " at " << places;
    }
    EXPECT_EQ(RoundHalfEven(Inf, 15), Inf);
    EXPECT_EQ(RoundHalfEven(-Inf, 15), -Inf);
    EXPECT_TRUE(std::isnan(RoundHalfEven(NaN, 15)));
}

struct Int32Case {
    double value;
    bool ok;
    qint32 expected;
};

// The value is rounded half to even before the range check. So 2147483647.5 rounds to 2^31 and
// fails, -2147483648.5 rounds to the even -2^31 and fits, and -2147483648.6 rounds to -2^31-1 and
// fails. The minimum is spelled -2147483647 - 1 to keep the literal an int.
TEST(NumberTextToInt32, RoundsHalvesToEvenWithinRange)
{
    const Int32Case cases[] = {
        {2.5, true, 2},
        {3.5, true, 4},
        {-2.5, true, -2},
        {-3.5, true, -4},
        {0.49999999999999994, true, 0},
        {2147483647.4, true, 2147483647},
        {2147483647.5, false, 0},
        {2147483648.0, false, 0},
        {-2147483648.0, true, -2147483647 - 1},
        {-2147483648.5, true, -2147483647 - 1},
        {-2147483648.6, false, 0},
        {1E10, false, 0},
        {Inf, false, 0},
        {-Inf, false, 0},
        {NaN, false, 0},
    };
    for (const Int32Case& c : cases) {
        // A sentinel: on failure the conversion must return false and leave the output untouched.
        qint32 result = 12345;
        EXPECT_EQ(ToInt32(c.value, result), c.ok) << c.value;
        EXPECT_EQ(result, c.ok ? c.expected : 12345) << c.value;
    }
}

struct Int16Case {
    double value;
    bool ok;
    qint16 expected;
};

// Same rules on the signed 16-bit range. 32767.5 rounds to 32768 and fails, and 65535 fails
// because the range is signed.
TEST(NumberTextToInt16, RoundsHalvesToEvenWithinRange)
{
    const Int16Case cases[] = {
        {1.5, true, 2},
        {-1.5, true, -2},
        {0.5, true, 0},
        {32767.4, true, 32767},
        {32767.5, false, 0},
        {-32768, true, -32768},
        {-32768.5, true, -32768},
        {-32768.6, false, 0},
        {-32769, false, 0},
        {65535, false, 0},
        {NaN, false, 0},
        {Inf, false, 0},
    };
    for (const Int16Case& c : cases) {
        qint16 result = 123;
        EXPECT_EQ(ToInt16(c.value, result), c.ok) << c.value;
        EXPECT_EQ(result, c.ok ? c.expected : 123) << c.value;
    }
}

// Each separator maps to its own four-character brace code: the ideographic comma, the ASCII
// comma, the full-width comma, and the CR LF pair. A lone CR or LF stays as it is. So "\r\r\n\n"
// escapes only the middle pair.
TEST(ListTextEscapeField, EscapesAndUnescapesEachSeparator)
{
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"a、b", u"a{//}b"},
        {u"a,b", u"a{**}b"},
        {u"a，b", u"a{*/}b"},
        {u"x\r\ny", u"x{*n}y"},
        {u"1,2、3，4\r\n5,,", u"1{**}2{//}3{*/}4{*n}5{**}{**}"},
        // A lone CR or LF is not a line break of a table.
        {u"x\ny\rz", u"x\ny\rz"},
        {u"\r\r\n\n", u"\r{*n}\n"},
        {u"", u""},
        {u"{*}", u"{*}"},
    };
    for (const auto& [plain, escaped] : cases) {
        EXPECT_EQ(EscapeField(Q(plain)), Q(escaped)) << Show(plain);
        EXPECT_EQ(UnescapeField(Q(escaped)), Q(plain)) << Show(escaped);
        // The round trip must give the plain text back for every case in the table.
        EXPECT_EQ(UnescapeField(EscapeField(Q(plain))), Q(plain)) << Show(plain);
    }
    // The escapes are not escaped themselves: such a text does not come back.
    EXPECT_EQ(UnescapeField(EscapeField(u"{**}{*n}")), Q(u",\r\n"));
    // Braces around an escape or an escape cut short stay as they are.
    EXPECT_EQ(UnescapeField(u"{{**}}{*/{*n"), Q(u"{,}{*/{*n"));
}

struct NthCase {
    const char16_t* text;
    const char16_t* part;
    int n;
    int expected;
};

// The result is the 1-based position of the nth match, and 0 when there is no such match, when n
// is below 1, or when the part is empty. Matching is case-sensitive. Matches may overlap: "aa" is
// found in "aaaa" at 1, 2 and 3, so n = 3 gives 3.
TEST(ListTextFindNthOccurrence, PositionsOfRepeatedParts)
{
    const NthCase cases[] = {
        {u"abcabc", u"b", 1, 2},
        {u"abcabc", u"b", 2, 5},
        {u"abcabc", u"bc", 2, 5},
        {u"abcabc", u"b", 3, 0},
        // Each search starts one character after the previous hit.
        {u"aaaa", u"aa", 2, 2},
        {u"aaaa", u"aa", 3, 3},
        {u"aaaa", u"aa", 4, 0},
        {u"あいあい", u"い", 2, 4},
        // Exact comparison.
        {u"Abc", u"a", 1, 0},
        {u"abc", u"", 1, 0},
        {u"abc", u"a", 0, 0},
        {u"abc", u"a", -1, 0},
        {u"", u"a", 1, 0},
    };
    for (const NthCase& c : cases)
        EXPECT_EQ(FindNthOccurrence(Q(c.text), Q(c.part), c.n), c.expected)
            << Show(c.text) << " " << Show(c.part) << " " << c.n;
}

}  // namespace
