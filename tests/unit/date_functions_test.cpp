/*
 * Tests date and time parsing and the language's date functions. ParseDateTime takes the text and
 * the year to assume when none is written. DateTimeText writes the result back as year/month/day
 * with an unpadded hour, and a date at midnight is written without its time. Value functions are
 * checked through TestEngine::expectValues, which pairs an expression with its expected text, and
 * an empty expected text marks input that is refused. Clock values are compared with the system
 * clock read just before and just after.
 */
#include "test_platform.h"

#include "interpreter/value_resolver.h"
#include "language/date_parsing.h"
#include "language/number_text.h"

#include <QDateTime>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace qoz::testing {
namespace {

using interpreter::ResolveValue;

TEST(DateParsing, AcceptedFormsAreWrittenBackInTheJapaneseForm)
{
    const struct {
        const char16_t* text;
        const char16_t* written;
    } cases[] = {
        {u"2005/01/02", u"2005/01/02"},
        {u"2005/1/2", u"2005/01/02"},
        {u"2005-1-2", u"2005/01/02"},
        {u"  2005/01/02  ", u"2005/01/02"},
        {u"2005年1月2日", u"2005/01/02"},
        {u"２００５年１月２日", u"2005/01/02"},
        {u"２００５／０１／０２　３：０４", u"2005/01/02 3:04:00"},
        {u"2005年1月", u"2005/01/01"},
        {u"2005/3", u"2005/03/01"},
        {u"05/01/02", u"2005/01/02"},
        {u"45/01/02", u"1945/01/02"},
        {u"1/2", u"2010/01/02"},
        {u"12月31日", u"2010/12/31"},
        {u"12-11-2026", u"2026/12/11"},
        {u"2005/01/02 3:04:05", u"2005/01/02 3:04:05"},
        {u"2005/01/02 03:04", u"2005/01/02 3:04:00"},
        {u"2005/01/02 0:00:00", u"2005/01/02"},
        {u"2005年1月2日3時4分5秒", u"2005/01/02 3:04:05"},
        {u"2005年1月2日 15時", u"2005/01/02 15:00:00"},
        {u"3:04:05", u"3:04:05"},
        {u"23:59", u"23:59:00"},
        {u"午後3時4分", u"15:04:00"},
        {u"午前12時", u"0:00:00"},
        {u"午後12:30", u"12:30:00"},
        {u"2004/02/29", u"2004/02/29"},
    };
    for (const auto& c : cases) {
        // 2010 is the year used when the text gives none, as with 1/2 and 12月31日; two-digit years
        // are split, so 05 becomes 2005 and 45 becomes 1945.
        const auto parsed = language::ParseDateTime(QString::fromUtf16(c.text), 2010);
        ASSERT_TRUE(parsed.has_value()) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(language::DateTimeText(*parsed), QString::fromUtf16(c.written))
            << QString::fromUtf16(c.text).toStdString();
    }
}

TEST(DateParsing, RejectsWhatIsNoDate)
{
    // Each text must be refused rather than rolled over: impossible days such as 2005/02/29, hour
    // 24 or minute 60, a date followed by junk or by a lone hour number, a five-digit year, and
    // 0099.
    for (const char16_t* text : {u"",
                                 u"abc",
                                 u"2005",
                                 u"2005/13/01",
                                 u"2005/02/29",
                                 u"2005/04/31",
                                 u"2005/00/10",
                                 u"24:00",
                                 u"12:60",
                                 u"午後13時",
                                 u"2005/01/02 abc",
                                 u"2005/01/02 3",
                                 u"12345/01/02",
                                 u"0099/01/02",
                                 u"2005年13月",
                                 u"1.5",
                                 u"2005//02"}) {
        EXPECT_FALSE(language::ParseDateTime(QString::fromUtf16(text), 2010).has_value())
            << QString::fromUtf16(text).toStdString();
    }
}

TEST(DateParts, PartsOfGivenDates)
{
    TestEngine t;
    // Weekday numbers count Sunday as 1 and Saturday as 7; a date that does not parse gives an
    // empty value rather than an error.
    t.expectValues({
        {u"年（「2005/01/02」）", u"2005"},
        {u"月（「2005/01/02」）", u"1"},
        {u"日（「2005/01/02」）", u"2"},
        {u"時（「2005/01/02 3:04:05」）", u"3"},
        {u"分（「2005/01/02 3:04:05」）", u"4"},
        {u"秒（「2005/01/02 3:04:05」）", u"5"},
        {u"時（「2005/01/02」）", u"0"},
        {u"曜日（「2005/01/02」）", u"1"},
        {u"曜日名（「2005/01/02」）", u"日曜日"},
        {u"曜日（「2005/01/08」）", u"7"},
        {u"曜日名（「2005/01/08」）", u"土曜日"},
        {u"曜日名（「2004/02/29」）", u"日曜日"},
        {u"曜日名（「2000/01/03」）", u"月曜日"},
        {u"年（「２００５年１月２日」）", u"2005"},
        {u"時（「午後3時」）", u"15"},
        {u"年（「abc」）", u""},
        {u"曜日名（「2005/02/30」）", u""},
    });
}

TEST(DateClock, CurrentValuesHaveTheirForms)
{
    TestEngine t;
    // The clock is read before and after, so the checks below can bracket the values without
    // knowing the exact moment.
    const QDateTime before = QDateTime::currentDateTime();
    const QString now = valueOf(t, QStringLiteral("今"));
    const QString today = valueOf(t, QStringLiteral("日付"));
    const QString time = valueOf(t, QStringLiteral("時間"));
    const QString year = valueOf(t, QStringLiteral("年"));
    const QString weekday = valueOf(t, QStringLiteral("曜日"));
    const QDateTime after = QDateTime::currentDateTime();

    // 今 may or may not carry a time, so the time part is optional; 日付 is month-day-year with
    // dashes, and 時間 is zero-padded.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\d{4}/\\d{2}/\\d{2}( \\d{1,2}:\\d{2}:\\d{2})?$")).match(now).hasMatch())
        << now.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{2}-\\d{2}-\\d{4}$")).match(today).hasMatch())
        << today.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{2}:\\d{2}:\\d{2}$")).match(time).hasMatch())
        << time.toStdString();

    // The values are those of the clock (the test does not straddle a day).
    if (before.date() == after.date()) {
        const QDate d = before.date();
        EXPECT_EQ(today,
                  QStringLiteral("%1-%2-%3")
                      .arg(d.month(), 2, 10, QLatin1Char('0'))
                      .arg(d.day(), 2, 10, QLatin1Char('0'))
                      .arg(d.year()));
        EXPECT_EQ(year, QString::number(d.year()));
        // QDate numbers Monday 1 to Sunday 7; taking that modulo 7 and adding 1 maps Sunday 7 to 1
        // and Saturday 6 to 7, which matches the language's numbering.
        EXPECT_EQ(weekday, QString::number(d.dayOfWeek() % 7 + 1));
        const auto parsed = language::ParseDateTime(now, d.year());
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->date(), d);
        // Seconds since midnight drop the milliseconds, so a value read within the same second as
        // before still passes the lower bound.
        const int seconds = parsed->time().msecsSinceStartOfDay() / 1000;
        EXPECT_GE(seconds, before.time().msecsSinceStartOfDay() / 1000);
        EXPECT_LE(seconds, after.time().msecsSinceStartOfDay() / 1000);
    }
}

TEST(DateClock, TimerAndUpTimeAreSeconds)
{
    TestEngine t;
    const double before = QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
    const QString timer = valueOf(t, QStringLiteral("タイマー"));
    const double after = QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
    ASSERT_TRUE(language::IsNumericText(timer)) << timer.toStdString();
    // The bounds are checked only when midnight did not pass between the two readings, since the
    // counter starts again from zero then.
    if (after >= before) {
        EXPECT_GE(timer.toDouble(), before - 0.01);  // single precision
        EXPECT_LE(timer.toDouble(), after + 0.01);
    }

    const QString first = valueOf(t, QStringLiteral("起動時間"));
    const QString second = valueOf(t, QStringLiteral("起動時間"));
    ASSERT_TRUE(language::IsNumericText(first)) << first.toStdString();
    EXPECT_GT(first.toDouble(), 0);
    EXPECT_LE(first.toDouble(), second.toDouble());
    // The digits after the point are counted, and at most three are allowed.
    const qsizetype point = first.indexOf(u'.');
    if (point >= 0) {
        EXPECT_LE(first.size() - point - 1, 3) << first.toStdString();
    }
}

TEST(DateMaking, NowWithNumbersRollsOver)
{
    TestEngine t;
    // Parts out of range roll over instead of failing: month 13 is January of the next year, day 0
    // is the last day of the month before (28, or 29 in 2004), and second 60 carries into the next
    // day; year 5 becomes 2005, and year 10000 gives empty.
    t.expectValues({
        {u"今（2005,1,2,3,4,5）", u"2005/01/02 3:04:05"},
        {u"今（2005,1,2）", u"2005/01/02 0:00:00"},
        {u"今（2005,13,1）", u"2006/01/01 0:00:00"},
        {u"今（2005,3,0）", u"2005/02/28 0:00:00"},
        {u"今（2004,3,0）", u"2004/02/29 0:00:00"},
        {u"今（2005,0,1）", u"2004/12/01 0:00:00"},
        {u"今（2005,12,31,23,59,60）", u"2006/01/01 0:00:00"},
        {u"今（2005,1,1,25,0,0）", u"2005/01/02 1:00:00"},
        {u"今（5,1,2）", u"2005/01/02 0:00:00"},
        {u"今（10000,1,1）", u""},
    });
}

TEST(DateArithmetic, AddAcrossMonthEndsAndLeapYears)
{
    TestEngine t;
    // Adding months or years clamps to the last day of the month: January 31 plus one month is
    // February 28, or 29 in 2004. The amount is cut toward zero, so 1.9 adds one day and -1.9
    // takes one away. An unknown code, a bad date or a year out of range gives empty, with no
    // error.
    t.expectValues({
        {u"日付計算（「月」,1,「2005/01/31」）", u"2005/02/28"},
        {u"日付計算（「月」,1,「2004/01/31」）", u"2004/02/29"},
        {u"日付計算（「月」,-1,「2005/03/31」）", u"2005/02/28"},
        {u"日付計算（「月」,13,「2004/12/15」）", u"2006/01/15"},
        {u"日付計算（「年」,1,「2004/02/29」）", u"2005/02/28"},
        {u"日付計算（「年」,4,「2004/02/29」）", u"2008/02/29"},
        {u"日付計算（「日」,1,「2004/12/31」）", u"2005/01/01"},
        {u"日付計算（「日」,-1,「2005/03/01」）", u"2005/02/28"},
        {u"日付計算（「日」,-1,「2004/03/01」）", u"2004/02/29"},
        {u"日付計算（「日」,366,「2004/01/01」）", u"2005/01/01"},
        {u"日付計算（「時」,2,「2005/01/01 23:00:00」）", u"2005/01/02 1:00:00"},
        {u"日付計算（「時」,-1,「2005/01/01 1:00:00」）", u"2005/01/01"},
        {u"日付計算（「分」,-30,「2005/01/01 0:10:00」）", u"2004/12/31 23:40:00"},
        {u"日付計算（「秒」,5,「12:00:00」）", u"12:00:05"},
        {u"日付計算（「D」,3,「2005/01/01」）", u"2005/01/04"},  // codes are folded
        {u"日付計算（「ww」,1,「2005/01/01」）", u"2005/01/08"},
        {u"日付計算（「q」,1,「2005/11/30」）", u"2006/02/28"},
        {u"日付計算（「日」,1.9,「2005/01/01」）", u"2005/01/02"},  // the fraction is cut
        {u"日付計算（「日」,-1.9,「2005/01/03」）", u"2005/01/02"},
        {u"日付計算（「週」,1,「2005/01/01」）", u""},  // 週 is for 日付差 only
        {u"日付計算（「x」,1,「2005/01/01」）", u""},
        {u"日付計算（「月」,1,「abc」）", u""},
        {u"日付計算（「年」,8000,「2005/01/01」）", u""},
    });
    EXPECT_TRUE(t.platform.errors().isEmpty());
}

TEST(DateArithmetic, DifferenceCountsBoundariesInEveryUnit)
{
    TestEngine t;
    // 日付差 counts the unit boundaries crossed, not the whole units elapsed: 2004/12/31 to
    // 2005/01/01 is one year, and 23:59:59 to midnight is one hour, one minute and one second. The
    // result is negative when the second date is earlier, and for 週 the boundary falls at Sunday,
    // so Saturday to Sunday counts one.
    t.expectValues({
        {u"日付差（「年」,「2004/12/31」,「2005/01/01」）", u"1"},
        {u"日付差（「年」,「2005/01/01」,「2005/12/31」）", u"0"},
        {u"日付差（「yyyy」,「2010/06/01」,「2005/06/01」）", u"-5"},
        {u"日付差（「月」,「2005/01/31」,「2005/02/01」）", u"1"},
        {u"日付差（「月」,「2005/01/01」,「2004/11/30」）", u"-2"},
        {u"日付差（「日」,「2005/01/10」,「2005/01/01」）", u"-9"},
        {u"日付差（「日」,「2004/02/28」,「2004/03/01」）", u"2"},
        {u"日付差（「日」,「2005/02/28」,「2005/03/01」）", u"1"},
        {u"日付差（「日」,「2005/01/01 23:59」,「2005/01/02 0:01」）", u"1"},
        {u"日付差（「日」,「2004/01/01」,「2005/01/01」）", u"366"},
        {u"日付差（「時」,「2005/01/01 23:59:59」,「2005/01/02 0:00:00」）", u"1"},
        {u"日付差（「時」,「2005/01/01 0:00:00」,「2005/01/01 0:59:59」）", u"0"},
        {u"日付差（「時」,「1969/12/31 23:30」,「1970/01/01 0:30」）", u"1"},
        {u"日付差（「分」,「2005/01/01 23:59:59」,「2005/01/02 0:00:00」）", u"1"},
        {u"日付差（「秒」,「2005/01/01 23:59:59」,「2005/01/02 0:00:00」）", u"1"},
        {u"日付差（「秒」,「2005/01/02」,「2005/01/01」）", u"-86400"},
        {u"日付差（「週」,「2005/01/01」,「2005/01/02」）", u"1"},  // Saturday to Sunday
        {u"日付差（「週」,「2005/01/02」,「2005/01/08」）", u"0"},  // Sunday to Saturday
        {u"日付差（「ww」,「2005/01/09」,「2005/01/01」）", u"-2"},
        {u"日付差（「w」,「2005/01/01」,「2005/01/14」）", u"1"},
        {u"日付差（「q」,「2005/03/31」,「2005/04/01」）", u"1"},
        {u"日付差（「YYYY」,「2004/01/01」,「2005/01/01」）", u""},  // taken as written
        {u"日付差（「日」,「2005/01/01」,「abc」）", u""},
    });
    EXPECT_TRUE(t.platform.errors().isEmpty());
}

TEST(DateFormats, DateAndTimeParts)
{
    TestEngine t;
    // 日付形式 keeps only the date part and 時間形式 only the time part, with a date alone giving 0:00:00;
    // either gives empty when the text does not parse.
    t.expectValues({
        {u"日付形式（「２００５年１月２日」）", u"2005/01/02"},
        {u"日付形式（「2005/1/2 3:04」）", u"2005/01/02"},
        {u"日付形式（「2005/02/30」）", u""},
        {u"時間形式（「2005/01/02 3:04:05」）", u"3:04:05"},
        {u"時間形式（「午後3時4分」）", u"15:04:00"},
        {u"時間形式（「2005/01/02」）", u"0:00:00"},
        {u"時間形式（「abc」）", u""},
    });
}

}  // namespace
}  // namespace qoz::testing
