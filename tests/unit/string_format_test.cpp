/*
 * Checks FormatByCodes, which renders a value through a format of codes, across numbers, sign
 * sections, dates and text placeholders. It then checks that very long formats still finish, and
 * that 書式 in program text gives the same results. Most tests hand a list of Case rows to
 * expectFormats, which compares each row on its own, so one wrong row does not hide the others.
 */
#include "test_platform.h"

#include "functions/format_codes.h"
#include "interpreter/value_resolver.h"

#include <gtest/gtest.h>

namespace qoz::testing {
namespace {

using functions::FormatByCodes;

struct Case {
    const char16_t* value;
    const char16_t* format;
    const char16_t* expected;
};

void expectFormats(std::initializer_list<Case> cases)
{
    for (const Case& c : cases) {
        const QString value = QString::fromUtf16(c.value);
        const QString format = QString::fromUtf16(c.format);
        // The value and format are streamed into the failure message so that it names the row that
        // broke.
        EXPECT_EQ(FormatByCodes(value, format), QString::fromUtf16(c.expected))
            << value.toStdString() << " / " << format.toStdString();
    }
}

TEST(FormatNumbers, DigitsGroupsPercentAndExponents)
{
    // Traced: 2.675 is stored just under 2.675, but read to 15 significant digits it is 2.675
    // again and rounds to 2.68. The trailing comma turns 1234567 into 1234.567, shown as 1,235.
    // 12345678 has one digit more than "000-0000" has places, and the extra digit joins the first
    // group. 99999 is 9.9999E+04, which rounds to 10.0 and carries, giving 1.0E+05.
    expectFormats({
        {u"1234.5", u"#,##0.00", u"1,234.50"},
        {u"1234567", u"#,##0", u"1,234,567"},
        {u"0", u"#,##0", u"0"},
        {u"5", u"000", u"005"},
        {u"0.5", u"#.##", u".5"},
        {u"0.5", u"0.00", u"0.50"},
        {u"2.675", u"0.00", u"2.68"},  // read to 15 digits, halves away from zero
        {u"0.125", u"0.00", u"0.13"},
        {u"9.999", u"0.00", u"10.00"},
        {u"1234567", u"000-0000", u"123-4567"},
        {u"12345678", u"000-0000", u"1234-5678"},
        {u"1234567", u"#,##0,", u"1,235"},  // a comma before the end divides by 1000
        {u"0.256", u"0.0%", u"25.6%"},
        {u"12345", u"0.00E+00", u"1.23E+04"},
        {u"0.00012", u"0.0E-0", u"1.2E-4"},
        {u"12345", u"0.0E-00", u"1.2E04"},
        {u"99999", u"0.0E+00", u"1.0E+05"},
        {u"１２", u"000", u"012"},  // full-width digits are numbers too
        {u"5", u"0\"個\"", u"5個"},
        {u"5", u"\\#0", u"#5"},
        {u"5", u"", u"5"},
    });
}

TEST(FormatNumbers, SectionsBySign)
{
    // Sections apply to positive, negative, zero and empty values in that order, and a negative
    // value in its own section loses its minus sign, so "(0)" gives (5). With a single section an
    // empty value gives empty.
    expectFormats({
        {u"-5", u"0", u"-5"},
        {u"-1234.5", u"#,##0.0", u"-1,234.5"},
        {u"-5", u"0;(0)", u"(5)"},
        {u"5", u"0;(0)", u"5"},
        {u"0", u"0;(0);ゼロ", u"ゼロ"},
        {u"-5", u"0;;ゼロ", u"-5"},     // an empty negative section uses the first
        {u"-0.001", u"0.00", u"0.00"},  // shown as zero: no sign
        {u"", u"0;(0);ゼロ;なし", u"なし"},
        {u"", u"0", u""},
    });
}

TEST(FormatDates, DateAndTimeCodes)
{
    // Traced for 2005: January 1 is a Saturday and alone in week 1, so Sunday the 2nd opens week
    // 2, which runs to Saturday the 8th, and the 9th opens week 3. Serial 38353 is 2005/01/01 and
    // its .5 adds 12:00:00; the numeric format "0" turns a date back into its serial, 38354 for
    // the 2nd.
    expectFormats({
        {u"2005/1/2", u"yyyy年m月d日", u"2005年1月2日"},
        {u"2005/01/02 13:05:09", u"yy/mm/dd hh:nn:ss", u"05/01/02 13:05:09"},
        {u"2005-01-02 13:05", u"h:mm", u"13:05"},  // m after h is the minute
        {u"2005/1/2 13:05", u"h:mm AMPM", u"1:05 午後"},
        {u"2005/1/2 09:05", u"hh:nn AM/PM", u"09:05 AM"},
        {u"2005/1/2 00:30", u"h:nn a/p", u"12:30 a"},
        {u"2005/1/2", u"aaaa", u"日曜日"},
        {u"2005/1/2", u"ddd dddd", u"日 日曜日"},
        {u"2005/1/2", u"w ww q y", u"1 2 1 2"},  // 1 January 2005 was a Saturday
        {u"2005/1/8", u"ww", u"2"},
        {u"2005/1/9", u"ww", u"3"},
        {u"2005/1/2", u"mmm mmmm", u"1月 1月"},
        {u"2005/1/2", u"ddddd", u"2005/01/02"},
        {u"2005/1/2", u"dddddd", u"2005年1月2日"},
        {u"2005年1月2日 午後3:04:05", u"ttttt", u"15:04:05"},
        {u"10:20", u"h時n分", u"10時20分"},
        {u"38353", u"yyyy/mm/dd", u"2005/01/01"},  // a number with date codes is a serial
        {u"38353.5", u"c", u"2005/01/01 12:00:00"},
        {u"2005/1/2", u"0", u"38354"},
        {u"2005/1/2", u"\"日付:\"yyyy", u"日付:2005"},
        {u"２００５／１／２", u"yyyy", u"2005"},
    });
}

TEST(FormatTexts, PlaceholdersCaseAndFill)
{
    expectFormats({
        {u"abc", u">@@@@@", u"  ABC"},
        {u"ABC", u"<&&&&&", u"abc"},
        {u"abc", u"!@@@@@", u"abc  "},
        {u"abcdef", u"@@@", u"abcdef"},
        {u"abcdef", u"!@@@", u"abcdef"},
        {u"0312345678", u"@@-@@@@-@@@@", u"03-1234-5678"},
        {u"abc", u"0.00", u"abc"},  // a text without text codes stays
        {u"", u"@;なし", u"なし"},
        // A character outside the basic plane fills one code, whole.
        {u"😀😀x", u"@-@-@", u"😀-😀-x"},
        {u"a😀", u"!@@@", u"a😀 "},
        {u"😀ab", u"@@", u"😀ab"},
    });
}

TEST(FormatLongFormats, TimeGrowsWithTheFormatOnlyOnce)
{
    // Each code of these once searched the whole format again: a format of
    // this length took seconds.
    const int n = 50000;
    EXPECT_EQ(FormatByCodes(QStringLiteral("7"), QString(n, u'0')), QString(n - 1, u'0') + u'7');
    EXPECT_EQ(FormatByCodes(QStringLiteral("0.5"), QStringLiteral("0.") + QString(n, u'#')), QStringLiteral("0.5"));
    // With no hour code before it, each "m" is the month, 1 here, so "1 " comes out 50000 times.
    EXPECT_EQ(FormatByCodes(QStringLiteral("2005/1/2 10:20:30"), QStringLiteral("m ").repeated(n)),
              QStringLiteral("1 ").repeated(n));
}

TEST(FormatFunction, CalledFromAProgram)
{
    TestEngine t;
    auto& context = t.engine->context();
    // The comma form here and the を…で form below give the same formatting as a direct
    // FormatByCodes call.
    EXPECT_EQ(interpreter::ResolveValue(context, QStringLiteral("書式（1234.5,「#,##0.00」）")),
              QStringLiteral("1,234.50"));
    EXPECT_EQ(interpreter::ResolveValue(context, QStringLiteral("書式（0.5を「0%」で）")), QStringLiteral("50%"));
    EXPECT_EQ(interpreter::ResolveValue(context, QStringLiteral("書式（「2005/1/2」,「yyyy/mm/dd（aaa）」）")),
              QStringLiteral("2005/01/02（日）"));
    EXPECT_TRUE(t.platform.errors().isEmpty());
}

}  // namespace
}  // namespace qoz::testing
