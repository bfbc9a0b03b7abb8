#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QTime>

#include <optional>

// Dates and times as texts. A date value is a QDateTime in UTC (no time
// zone, no daylight saving: calendar arithmetic only); a value that holds
// only a time stands on the day before the first of January 1900
// (TimeOnlyDate), as in the language's date model. None of this consults
// the system's locale: dates are always written year/month/day and times
// hour:minutes:seconds.
namespace qoz::language {

// 1899/12/30, the day of a value that is only a time.
QDate TimeOnlyDate();

// "2005/01/02": four-digit year, two-digit month and day.
QString DateText(QDate date);
// "3:04:05": hour without leading zero (24-hour clock), two-digit minutes
// and seconds.
QString TimeText(QTime time);
// The date alone when the time is midnight, the time alone when the day is
// TimeOnlyDate, otherwise both joined by one space.
QString DateTimeText(const QDateTime& value);

// The current local date and time, whole seconds, as a date value.
QDateTime CurrentDateTime();

// Full-width ASCII (０-９, Ａ-Ｚ, ／, ：...) and the ideographic space in
// their half-width forms.
QString FoldAsciiWidth(QStringView text);

// Reads a date, a time, or a date followed by a time (full-width digits are
// accepted). Surrounding spaces are ignored. Accepted:
//   dates  y/M/d, y-M-d, y年M月d日; y年M月 and yyyy/M (the first of the
//          month); M/d, M-d, M月d日 (in `currentYear`); M/d/yyyy and
//          M-d-yyyy when the last number has four digits and the first
//          has at most two;
//          a year below 100 is read in the window 1930-2029;
//   times  H:mm, H:mm:ss, H時, H時m分, H時m分s秒, each optionally after
//          午前 or 午後 (12-hour clock then);
//   a date and a time separated by spaces, or directly after "日".
// Out-of-range parts (month 13, 30 February, 24:00) are rejected, as are
// years outside 100..9999. nullopt when the text is not such a value.
std::optional<QDateTime> ParseDateTime(QStringView text, int currentYear);

}  // namespace qoz::language
