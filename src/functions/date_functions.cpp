#include "functions/date_functions.h"

#include "interpreter/value_resolver.h"
#include "language/date_parsing.h"
#include "language/number_text.h"
#include "language/text_helpers.h"

#include <QElapsedTimer>
#include <QHash>

#include <climits>
#include <cmath>
#include <optional>

namespace qoz::functions {

using language::CurrentDateTime;
using language::DateText;
using language::DateTimeText;
using language::FoldAsciiWidth;
using language::ParseDateTime;
using language::TimeText;

namespace {

using interpreter::HandlerContext;

const char16_t* const WeekdayNames[] = {u"日曜日", u"月曜日", u"火曜日", u"水曜日", u"木曜日", u"金曜日", u"土曜日"};

// 1 for Sunday to 7 for Saturday.
int weekdayNumber(QDate date)
{
    return date.dayOfWeek() % 7 + 1;
}

std::optional<QDateTime> readDate(const QString& text)
{
    return ParseDateTime(text, QDate::currentDate().year());
}

// The date of a function whose argument is optional: the current date and
// time when the argument text is empty, otherwise the resolved whole text.
std::optional<QDateTime> optionalDate(HandlerContext& context, const QString& arguments)
{
    if (language::trimSpaces(arguments).isEmpty()) return CurrentDateTime();
    return readDate(interpreter::ResolveValue(context, arguments));
}

bool inCalendarRange(const QDateTime& value)
{
    return value.isValid() && value.date().year() >= 100 && value.date().year() <= 9999;
}

// 今: without arguments the current date and time; with year, month, day,
// hour, minute and second the value they make, written with both parts.
// Months, days, hours, minutes and seconds outside their ranges roll over
// into the neighbouring unit; a year below 100 is read in the window
// 1930-2029.
void now(HandlerContext& context, const QString& arguments, QString& result)
{
    if (language::trimSpaces(arguments).isEmpty()) {
        result = DateTimeText(CurrentDateTime());
        return;
    }
    qint16 year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    interpreter::SplitValueList(context, arguments, true, {&year, &month, &day, &hour, &minute, &second});
    int fullYear = year;
    if (fullYear >= 0 && fullYear < 100) fullYear += fullYear < 30 ? 2000 : 1900;
    const QDate date = QDate(fullYear, 1, 1).addMonths(month - 1).addDays(day - 1);
    const QDateTime value = QDateTime(date, QTime(0, 0), Qt::UTC).addSecs(qint64(hour) * 3600 + minute * 60 + second);
    if (!inCalendarRange(value)) return;
    result = DateText(value.date()) + u' ' + TimeText(value.time());
}

// 日付: month-day-year of today, as "12-11-2026".
void today(HandlerContext&, const QString&, QString& result)
{
    const QDate date = QDate::currentDate();
    result = QStringLiteral("%1-%2-%3")
                 .arg(date.month(), 2, 10, QLatin1Char('0'))
                 .arg(date.day(), 2, 10, QLatin1Char('0'))
                 .arg(date.year(), 4, 10, QLatin1Char('0'));
}

// 時間: the current time as hh:mm:ss.
void timeNow(HandlerContext&, const QString&, QString& result)
{
    const QTime time = QTime::currentTime();
    result = QStringLiteral("%1:%2:%3")
                 .arg(time.hour(), 2, 10, QLatin1Char('0'))
                 .arg(time.minute(), 2, 10, QLatin1Char('0'))
                 .arg(time.second(), 2, 10, QLatin1Char('0'));
}

// タイマー: seconds since midnight in single precision (seven significant
// digits).
void timer(HandlerContext&, const QString&, QString& result)
{
    const float seconds = float(QTime::currentTime().msecsSinceStartOfDay() / 1000.0);
    result = language::FormatNumber(QString::number(double(seconds), 'g', 7).toDouble());
}

// 起動時間: seconds since the system started, to the millisecond. The
// monotonic clock counts from the start of the system.
void upTime(HandlerContext&, const QString&, QString& result)
{
    QElapsedTimer clock;
    clock.start();
    result = language::FormatNumber(double(clock.msecsSinceReference()) / 1000.0);
}

template <int (*Part)(const QDateTime&)>
void datePart(HandlerContext& context, const QString& arguments, QString& result)
{
    if (const auto value = optionalDate(context, arguments)) result = QString::number(Part(*value));
}

int yearOf(const QDateTime& v)
{
    return v.date().year();
}
int monthOf(const QDateTime& v)
{
    return v.date().month();
}
int dayOf(const QDateTime& v)
{
    return v.date().day();
}
int hourOf(const QDateTime& v)
{
    return v.time().hour();
}
int minuteOf(const QDateTime& v)
{
    return v.time().minute();
}
int secondOf(const QDateTime& v)
{
    return v.time().second();
}
int weekdayOf(const QDateTime& v)
{
    return weekdayNumber(v.date());
}

void weekdayName(HandlerContext& context, const QString& arguments, QString& result)
{
    if (const auto value = optionalDate(context, arguments))
        result = QString::fromUtf16(WeekdayNames[weekdayNumber(value->date()) - 1]);
}

// The interval code of a Japanese interval word; any other text as it is.
// 週 (calendar weeks) is a word of 日付差 only.
QString intervalCode(const QString& interval, bool weeks)
{
    if (!weeks && interval == u"週") return interval;
    static const QHash<QString, QString> codes = {
        {QStringLiteral("年"), QStringLiteral("yyyy")},
        {QStringLiteral("月"), QStringLiteral("m")},
        {QStringLiteral("日"), QStringLiteral("d")},
        {QStringLiteral("時"), QStringLiteral("h")},
        {QStringLiteral("分"), QStringLiteral("n")},
        {QStringLiteral("秒"), QStringLiteral("s")},
        {QStringLiteral("週"), QStringLiteral("ww")},
    };
    return codes.value(interval, interval);
}

// `count` units of the interval code added to the value; nullopt for an
// unknown code or a result outside the calendar.
std::optional<QDateTime> addInterval(const QString& code, qint64 count, const QDateTime& value)
{
    QDateTime sum;
    const auto months = [&](qint64 n) {
        return (n > INT_MAX || n < INT_MIN) ? QDateTime()
                                            : QDateTime(value.date().addMonths(int(n)), value.time(), Qt::UTC);
    };
    if (code == u"yyyy")
        sum = months(count * 12);
    else if (code == u"q")
        sum = months(count * 3);
    else if (code == u"m")
        sum = months(count);
    else if (code == u"d" || code == u"y" || code == u"w")
        sum = value.addDays(count);
    else if (code == u"ww")
        sum = value.addDays(count * 7);
    else if (code == u"h")
        sum = value.addSecs(count * 3600);
    else if (code == u"n")
        sum = value.addSecs(count * 60);
    else if (code == u"s")
        sum = value.addSecs(count);
    else
        return std::nullopt;
    if (!inCalendarRange(sum)) return std::nullopt;
    return sum;
}

// 日付計算: interval, number of units (the fraction cut toward zero), date.
void dateAdd(HandlerContext& context, const QString& arguments, QString& result)
{
    QString interval;
    double count = 0;
    QString dateText;
    interpreter::SplitValueList(context, arguments, true, {&interval, &count, &dateText});
    const auto value = readDate(dateText);
    if (!value || !std::isfinite(count) || std::fabs(count) > 1e7) return;
    if (const auto sum = addInterval(intervalCode(interval, false).toLower(), qint64(std::trunc(count)), *value))
        result = DateTimeText(*sum);
}

qint64 floorDivide(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// The Sunday that begins the value's week.
QDate weekStart(QDate date)
{
    return date.addDays(-(date.dayOfWeek() % 7));
}

// The number of unit boundaries crossed from `a` to `b`.
std::optional<qint64> intervalBoundaries(const QString& code, const QDateTime& a, const QDateTime& b)
{
    const QDate da = a.date();
    const QDate db = b.date();
    if (code == u"yyyy") return db.year() - da.year();
    if (code == u"q") return (db.year() * 4 + (db.month() - 1) / 3) - (da.year() * 4 + (da.month() - 1) / 3);
    if (code == u"m") return (db.year() * 12 + db.month()) - (da.year() * 12 + da.month());
    if (code == u"d" || code == u"y") return da.daysTo(db);
    if (code == u"w") return da.daysTo(db) / 7;
    if (code == u"ww") return weekStart(da).daysTo(weekStart(db)) / 7;
    const qint64 sa = a.toSecsSinceEpoch();
    const qint64 sb = b.toSecsSinceEpoch();
    if (code == u"h") return floorDivide(sb, 3600) - floorDivide(sa, 3600);
    if (code == u"n") return floorDivide(sb, 60) - floorDivide(sa, 60);
    if (code == u"s") return sb - sa;
    return std::nullopt;
}

// 日付差: interval, first date, second date. The interval code is taken as
// written (no case folding).
void dateDifference(HandlerContext& context, const QString& arguments, QString& result)
{
    QString interval;
    QString firstText;
    QString secondText;
    interpreter::SplitValueList(context, arguments, true, {&interval, &firstText, &secondText});
    const auto first = readDate(firstText);
    const auto second = readDate(secondText);
    if (!first || !second) return;
    if (const auto count = intervalBoundaries(intervalCode(interval, true), *first, *second))
        result = language::FormatNumber(double(*count));
}

// 日付形式: the date part of a date text written in full or half width.
void dateFormat(HandlerContext& context, const QString& arguments, QString& result)
{
    if (const auto value = readDate(FoldAsciiWidth(interpreter::ResolveValue(context, arguments))))
        result = DateText(value->date());
}

void timeFormat(HandlerContext& context, const QString& arguments, QString& result)
{
    if (const auto value = readDate(interpreter::ResolveValue(context, arguments))) result = TimeText(value->time());
}

}  // namespace

void registerDateFunctions(interpreter::HandlerBindings& bindings)
{
    static constexpr interpreter::FunctionRow Functions[] = {
        {u"今", &now},
        {u"日付", &today},
        {u"時間", &timeNow},
        {u"タイマー", &timer},
        {u"起動時間", &upTime},
        {u"年", &datePart<&yearOf>},
        {u"月", &datePart<&monthOf>},
        {u"日", &datePart<&dayOf>},
        {u"時", &datePart<&hourOf>},
        {u"分", &datePart<&minuteOf>},
        {u"秒", &datePart<&secondOf>},
        {u"曜日", &datePart<&weekdayOf>},
        {u"曜日名", &weekdayName},
        {u"日付計算", &dateAdd},
        {u"日付差", &dateDifference},
        {u"日付形式", &dateFormat},
        {u"時間形式", &timeFormat},
    };
    bindings.add(Functions);
}

}  // namespace qoz::functions
