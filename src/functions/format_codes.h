#pragma once

#include <QString>

// The format codes of 書式: numbers, dates and times, texts. Japanese forms
// throughout and no locale: "." is the point, "," the digit group, "/" and
// ":" the date and time separators, 午前/午後 the morning and afternoon.
//
// A format holds up to four sections separated by ";": positive, negative,
// zero and empty values (a text format: text and empty). In a section,
// characters in "…" or after "\" are copied as they are, and
//   numbers  0 a digit or zero, # a digit if any, . the point,
//            , digit groups between digit codes (and /1000 for each one
//            right before the point or the end of the digits),
//            % times 100 and a "%", E+ E- e+ e- an exponent;
//   dates    yyyy yy y (day of the year), m mm mmm mmmm (month, or minute
//            right after h or before s), d dd ddd dddd ddddd dddddd,
//            aaa aaaa (weekday), w ww (weekday, week of the year: Sunday
//            first, the week of 1 January is week 1), q, h hh, n nn, s ss,
//            ttttt, c, AM/PM am/pm A/P a/p AMPM (12-hour clock);
//   texts    @ a character or a space, & a character or nothing, < lower
//            case, > upper case, ! fill from the left.
// Other characters are copied. A numeric value is formatted as a number
// (as a date serial, days from 1899-12-30, when the format has date codes
// and no digit codes); a value that reads as a date or time
// ("2005/1/2 10:20:30", "2005-01-02", "2005年1月2日", "10:20") as a date; any
// other text by the text codes, or unchanged when the format has none.
namespace qoz::functions {

QString FormatByCodes(const QString& value, const QString& format);

}  // namespace qoz::functions
