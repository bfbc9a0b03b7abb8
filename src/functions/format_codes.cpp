/*
 * Turns a value text into display text under a format of codes. The format splits at unquoted ";"
 * into sections, and FormatByCodes looks at the codes of the first section (outside quotes and
 * escapes) to treat the value as text (@ & < > !), as a number (0 # . , % E±) or as a date and
 * time. Numbers are tokenized, rounded in decimal by toFixed and laid into their digit codes.
 * Dates come from a serial day count from 1899-12-30 or from date text read by readMoment. Texts
 * fill their placeholders character by character.
 */
#include "functions/format_codes.h"

#include "language/characters.h"
#include "language/kana_width.h"
#include "language/number_text.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringList>
#include <QTime>

#include <cmath>

namespace qoz::functions {

namespace {

// ---------------------------------------------------------------- sections

// Splits at ";" outside quotes and escapes.
QStringList splitSections(const QString& format)
{
    QStringList sections;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        // Quote marks are kept and only toggle the state. A backslash outside quotes keeps itself
        // and the next character, so "\;" stays inside a section. The list is never empty: "0;;0"
        // gives three sections, the middle one empty.
        if (c == u'"') quoted = !quoted;
        if (!quoted && c == u'\\' && i + 1 < format.size()) {
            current += c;
            current += format[++i];
            continue;
        }
        if (!quoted && c == u';') {
            sections.append(current);
            current.clear();
            continue;
        }
        current += c;
    }
    sections.append(current);
    return sections;
}

// The section's characters outside quotes and escapes, for finding codes.
QString codeCharacters(const QString& section)
{
    QString codes;
    bool quoted = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == u'"') {
            quoted = !quoted;
        } else if (!quoted && c == u'\\') {
            // The escaped character is skipped; a backslash at the end only moves i past the end.
            ++i;
        } else if (!quoted) {
            codes += c;
        }
    }
    return codes;
}

bool hasDigitCodes(const QString& codes)
{
    return codes.contains(u'0') || codes.contains(u'#');
}

bool hasDateCodes(const QString& codes)
{
    // Case is ignored, so any one of y, m, d, h, n, s, w or q in either case counts. "c" counts
    // only standing alone or as a whole word: "yyyy/mm/dd" is a date format, "#,##0" is not.
    static const QRegularExpression dateCode(QStringLiteral("[yYmMdDhHnNsSwWqQ]|ttttt|aaa|AM/PM|A/P|AMPM|^c$|\\bc\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    return dateCode.match(codes).hasMatch();
}

bool hasTextCodes(const QString& codes)
{
    for (const QChar c : codes)
        if (c == u'@' || c == u'&' || c == u'<' || c == u'>' || c == u'!') return true;
    return false;
}

// ------------------------------------------------------------------ numbers

// A non-negative number as decimal digits, rounded half away from zero at
// `decimals` places after reading it to 15 significant digits.
struct FixedDigits {
    QString whole;     // no leading zeros; "" for a zero whole part
    QString fraction;  // exactly `decimals` digits
};

FixedDigits toFixed(double x, int decimals)
{
    FixedDigits out;
    // Zero, negatives, NaN and infinity all give an empty whole part and a fraction of zeros; the
    // callers here pass magnitudes.
    if (!(x > 0) || !std::isfinite(x)) {
        out.fraction = QString(decimals, u'0');
        return out;
    }
    // Fourteen places after the point give 15 significant digits. 1234.5 becomes
    // "1.23450000000000e+03", so the mantissa is "123450000000000", the exponent 3, and the point
    // falls after 4 digits.
    const QString e = QString::number(x, 'e', 14);  // d.dddddddddddddde±XX
    const qsizetype ePos = e.indexOf(u'e');
    const QString mantissa = e.left(ePos).remove(u'.');
    const int exponent = e.mid(ePos + 1).toInt();
    // All digits with the point after `point` of them.
    QString digits = mantissa;
    int point = exponent + 1;
    // Below 1 the point would fall before the digits, so zeros go in front. 0.00123 has exponent
    // -3 and point -2, and becomes "000123…" with the point after the first zero.
    if (point <= 0) {
        digits = QString(1 - point, u'0') + digits;
        point = 1;
    }
    // Zeros are appended so that a digit exists just past the kept ones to round on.
    if (digits.size() < point + decimals + 1) digits += QString(point + decimals + 1 - digits.size(), u'0');
    // Only the first dropped digit decides, which rounds half away from zero for these positive
    // inputs.
    const bool up = digits[point + decimals] >= u'5';
    digits.truncate(point + decimals);
    if (up) {
        qsizetype i = digits.size() - 1;
        while (i >= 0 && digits[i] == u'9') digits[i--] = u'0';
        if (i >= 0) {
            digits[i] = QChar(char16_t(digits[i].unicode() + 1));
        } else {
            // An all-nines carry grows the number by a digit. 9.995 at two places keeps "999",
            // carries to "000", then becomes "1000" with the point after 2: whole "10", fraction
            // "00".
            digits.prepend(u'1');
            ++point;
        }
    }
    out.whole = digits.left(point);
    out.fraction = digits.mid(point);
    while (out.whole.startsWith(u'0')) out.whole.remove(0, 1);
    return out;
}

enum class TokenKind { Literal, Zero, Hash, Point, Comma, Percent, Exponent };

struct Token {
    TokenKind kind;
    QString text;
};

QList<Token> numberTokens(const QString& section)
{
    QList<Token> tokens;
    bool seenPoint = false;
    bool seenExponent = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == u'"') {
            // A quote with no closing mark takes the rest of the section as literal text.
            const qsizetype end = section.indexOf(u'"', i + 1);
            const qsizetype stop = end < 0 ? section.size() : end;
            tokens.append({TokenKind::Literal, section.mid(i + 1, stop - i - 1)});
            i = stop;
        } else if (c == u'\\') {
            if (i + 1 < section.size()) tokens.append({TokenKind::Literal, QString(section[++i])});
        } else if (c == u'0') {
            tokens.append({TokenKind::Zero, QString()});
        } else if (c == u'#') {
            tokens.append({TokenKind::Hash, QString()});
        } else if (c == u'.' && !seenPoint && !seenExponent) {
            seenPoint = true;
            tokens.append({TokenKind::Point, QString()});
        } else if (c == u',') {
            tokens.append({TokenKind::Comma, QString()});
        } else if (c == u'%') {
            tokens.append({TokenKind::Percent, QString()});
        } else if ((c == u'E' || c == u'e') && !seenExponent && i + 2 < section.size()
                   && (section[i + 1] == u'+' || section[i + 1] == u'-')
                   && (section[i + 2] == u'0' || section[i + 2] == u'#')) {
            // E or e is an exponent only when followed by a sign and a digit code, as in "E+00".
            // The token keeps the letter and sign, and i skips the sign.
            seenExponent = true;
            tokens.append({TokenKind::Exponent, section.mid(i, 2)});
            ++i;
        } else {
            tokens.append({TokenKind::Literal, QString(c)});
        }
    }
    return tokens;
}

bool isDigitCode(const Token& t)
{
    return t.kind == TokenKind::Zero || t.kind == TokenKind::Hash;
}

// Inserts a comma before each group of three counted from the right: "1234567" gives "1,234,567".
QString groupDigits(const QString& digits)
{
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += u',';
        out += digits[i];
    }
    return out;
}

// One section applied to a non-negative value.
QString formatNumberSection(double value, const QString& section)
{
    QList<Token> tokens = numberTokens(section);
    // Where the parts of the number are.
    qsizetype pointAt = -1;
    qsizetype exponentAt = -1;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == TokenKind::Point && pointAt < 0) pointAt = i;
        if (tokens[i].kind == TokenKind::Exponent) exponentAt = i;
    }
    const qsizetype mantissaEnd = exponentAt >= 0 ? exponentAt : tokens.size();
    const qsizetype wholeEnd = pointAt >= 0 ? pointAt : mantissaEnd;
    QList<qsizetype> wholeCodes;
    QList<qsizetype> fractionCodes;
    QList<qsizetype> exponentCodes;
    // For each digit code, its place among the codes of its part, so that
    // laying out the digits stays linear in the length of the format.
    QList<qsizetype> placeInPart(tokens.size(), -1);
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (!isDigitCode(tokens[i])) continue;
        // A digit code's part follows from its position: before the point it is whole, before the
        // exponent it is fraction, after it exponent. With no point, all mantissa codes are whole.
        QList<qsizetype>& part = i < wholeEnd ? wholeCodes : i < mantissaEnd ? fractionCodes : exponentCodes;
        placeInPart[i] = part.size();
        part.append(i);
    }
    // Commas: between whole-part digit codes they group; right after the
    // last one (before the point or the end of the digits) each divides by
    // 1000. Other commas are copied.
    bool grouping = false;
    int thousands = 0;
    bool percent = false;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == TokenKind::Percent) percent = true;
        if (tokens[i].kind != TokenKind::Comma) continue;
        // In "#,##0,," the comma between # codes sets grouping and the two after the 0 give
        // thousands 2, so 1234567890 shows as "1,235".
        if (wholeCodes.isEmpty() || i < wholeCodes.first() || i >= mantissaEnd) {
            tokens[i] = {TokenKind::Literal, QStringLiteral(",")};
        } else if (i < wholeCodes.last()) {
            grouping = true;
            tokens[i].text.clear();
        } else if (i < wholeEnd) {
            ++thousands;
            tokens[i].text.clear();
        } else {
            tokens[i] = {TokenKind::Literal, QStringLiteral(",")};
        }
    }
    double x = value;
    // One or more "%" multiply by 100 only once, while each "%" is still printed.
    if (percent) x *= 100;
    for (int k = 0; k < thousands; ++k) x /= 1000;

    const int decimals = int(fractionCodes.size());
    int exponent = 0;
    // Scientific form picks the exponent so that the mantissa has as many whole digits as there
    // are whole codes, at least one. 12345 under "0.00E+00" gives exponent 4 and mantissa 1.2345.
    if (exponentAt >= 0 && x > 0) {
        const int wholeDigits = std::max<int>(1, int(wholeCodes.size()));
        exponent = int(std::floor(std::log10(x))) - (wholeDigits - 1);
        FixedDigits m = toFixed(x / std::pow(10.0, exponent), decimals);
        // If rounding the mantissa adds a whole digit, the exponent grows. 99999 first gives
        // 9.9999, which rounds to 10.00, so the exponent becomes 5 and the result "1.00E+05".
        if (m.whole.size() > wholeDigits) ++exponent;
        x = x / std::pow(10.0, exponent);
    }
    const FixedDigits fixed = toFixed(x, decimals);

    // The whole part, padded to the codes from the first "0" on.
    QString whole = fixed.whole;
    // Mandatory digits count from the first "0" code to the end of the whole part. "#0" needs one,
    // so 0.25 under "#0" shows "0", while under "#" it shows nothing.
    qsizetype mandatory = 0;
    for (qsizetype k = 0; k < wholeCodes.size(); ++k) {
        if (tokens[wholeCodes[k]].kind == TokenKind::Zero) {
            mandatory = wholeCodes.size() - k;
            break;
        }
    }
    if (whole.size() < mandatory) whole = QString(mandatory - whole.size(), u'0') + whole;
    // The fraction, without trailing zeros where the codes are "#".
    QString fraction = fixed.fraction;
    // Trailing zeros go only past the last "0" code: 1.5 under "0.0#" has fraction "50" and keep
    // 1, and shows "1.5".
    qsizetype keep = 0;
    for (qsizetype k = 0; k < fractionCodes.size(); ++k)
        if (tokens[fractionCodes[k]].kind == TokenKind::Zero) keep = k + 1;
    while (fraction.size() > keep && fraction.endsWith(u'0')) fraction.chop(1);

    QString exponentDigits;
    if (exponentAt >= 0) {
        exponentDigits = QString::number(std::abs(exponent));
        qsizetype zeros = 0;
        for (qsizetype i : exponentCodes)
            if (tokens[i].kind == TokenKind::Zero) ++zeros;
        if (exponentDigits.size() < zeros)
            exponentDigits = QString(zeros - exponentDigits.size(), u'0') + exponentDigits;
        if (exponentDigits == u"0" && zeros == 0) exponentDigits.clear();
    }

    // Lay the digits into the codes: the whole part from the right, extra
    // digits with the leftmost code; grouped digits all at the first code.
    QString out;
    const qsizetype wholeCount = wholeCodes.size();
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        switch (t.kind) {
        case TokenKind::Literal:
        case TokenKind::Comma:
            out += t.text;
            break;
        case TokenKind::Percent:
            out += u'%';
            break;
        case TokenKind::Point:
            out += u'.';
            break;
        case TokenKind::Exponent:
            // The letter keeps its case from the format. "-" appears for a negative exponent, and
            // "+" only when the format wrote "E+".
            out += t.text[0];
            if (exponent < 0)
                out += u'-';
            else if (t.text[1] == u'+')
                out += u'+';
            break;
        case TokenKind::Zero:
        case TokenKind::Hash: {
            if (i >= mantissaEnd) {
                // All the exponent digits go at the first exponent code; the other exponent codes
                // add nothing.
                if (i == exponentCodes.first()) out += exponentDigits;
                break;
            }
            const qsizetype k = placeInPart[i];
            if (i >= wholeEnd) {
                if (k < fraction.size()) out += fraction[k];
                break;
            }
            if (grouping) {
                // With grouping, the whole grouped number goes at the first whole code and the
                // rest add nothing.
                if (k == 0) out += groupDigits(whole);
                break;
            }
            const qsizetype fromRight = wholeCount - k;  // 1 for the last code
            // Whole "12345" under "##0" puts "12" plus "3" at the first code, then "4" and "5" at
            // the next. Whole "5" fills only the last code, since at is negative for the others.
            const qsizetype at = whole.size() - fromRight;
            if (k == 0 && at > 0) out += whole.left(at);
            if (at >= 0) out += whole[at];
            break;
        }
        }
    }
    return out;
}

bool roundsToZero(double value, const QString& section)
{
    // Any digit 1 to 9 in the formatted text counts, literal digits included. -0.004 under "0.00"
    // shows "0.00" and so gets no minus.
    const QString formatted = formatNumberSection(value, section);
    for (const QChar c : formatted)
        if (c >= u'1' && c <= u'9') return false;
    return true;
}

QString formatNumber(double value, const QStringList& sections)
{
    const bool negative = value < 0;
    const double magnitude = std::fabs(value);
    // A third section, when present and not empty, is used for zero alone.
    if (value == 0 && sections.size() >= 3 && !sections[2].isEmpty()) return formatNumberSection(0, sections[2]);
    // A second section gets the magnitude and supplies its own marks, with no minus added: -5
    // under "0;(0)" shows "(5)".
    if (negative && sections.size() >= 2 && !sections[1].isEmpty()) return formatNumberSection(magnitude, sections[1]);
    const QString text = formatNumberSection(magnitude, sections[0]);
    // A negative value that shows as zero shows without its sign.
    if (negative && !roundsToZero(magnitude, sections[0])) return u'-' + text;
    return text;
}

// -------------------------------------------------------------- dates, times

const QDate SerialOrigin(1899, 12, 30);

struct Moment {
    QDate date;
    QTime time;
};

bool momentOfSerial(double serial, Moment& moment)
{
    // Serials beyond three million days in either direction are refused before the day count is
    // cast to qint64.
    if (!std::isfinite(serial) || std::fabs(serial) > 3e6) return false;
    const double days = std::floor(serial);
    // Serial 0 is 1899-12-30, so serial 2.5 is 1900-01-01 at 12:00. The floor sends -0.25 to
    // 1899-12-29 at 18:00.
    moment.date = SerialOrigin.addDays(qint64(days));
    const qint64 ms = qint64(std::llround((serial - days) * 86400.0)) * 1000;
    // The fraction is rounded to whole seconds and capped at 23:59:59, so 0.9999999 stays on its
    // own day instead of reaching 24:00.
    moment.time = QTime(0, 0).addMSecs(int(std::min<qint64>(ms, 86399000)));
    return moment.date.isValid();
}

// "2005/1/2", "2005-01-02", "2005年1月2日", each optionally with a time, or a
// time alone ("10:20", "10:20:30", with 午前/午後 or AM/PM).
bool readMoment(const QString& value, Moment& moment)
{
    static const QRegularExpression form(
        QStringLiteral("^\\s*(?:(\\d{1,4})(?:/|-|年)(\\d{1,2})(?:/|-|月)(\\d{1,2})日?)?"
                       "\\s*(?:(午前|午後)?\\s*(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?\\s*(?i:(AM|PM))?)?\\s*$"));
    const QString text = language::toHalfWidth(value);
    const QRegularExpressionMatch m = form.match(text);
    // A match needs a date or a time; an empty or blank text matches the pattern but is refused
    // here.
    if (!m.hasMatch() || (m.captured(1).isEmpty() && m.captured(5).isEmpty())) return false;
    // A time alone is given the serial origin's date, so its serial is just the day fraction.
    moment.date = SerialOrigin;
    moment.time = QTime(0, 0);
    if (!m.captured(1).isEmpty()) {
        int year = m.captured(1).toInt();
        // Years of one or two digits are taken as 2000–2029 below 30 and 1930–1999 otherwise: "29"
        // gives 2029, "30" gives 1930.
        if (m.captured(1).size() <= 2) year += year < 30 ? 2000 : 1900;
        moment.date = QDate(year, m.captured(2).toInt(), m.captured(3).toInt());
        if (!moment.date.isValid()) return false;
    }
    if (!m.captured(5).isEmpty()) {
        int hour = m.captured(5).toInt();
        const bool afternoon = m.captured(4) == u"午後" || m.captured(8).compare(u"PM", Qt::CaseInsensitive) == 0;
        const bool morning = m.captured(4) == u"午前" || m.captured(8).compare(u"AM", Qt::CaseInsensitive) == 0;
        // A 12-hour marker with an hour above 12 is refused. 12 AM becomes 0 and 12 PM stays 12.
        if ((afternoon || morning) && hour > 12) return false;
        if (afternoon && hour < 12) hour += 12;
        if (morning && hour == 12) hour = 0;
        moment.time = QTime(hour, m.captured(6).toInt(), m.captured(7).toInt());
        if (!moment.time.isValid()) return false;
    }
    return true;
}

QString twoDigits(int n)
{
    return QString::number(n).rightJustified(2, u'0');
}

constexpr const char16_t* WeekdayNames[] = {u"日", u"月", u"火", u"水", u"木", u"金", u"土"};

int sundayFirstIndex(const QDate& date)
{
    return date.dayOfWeek() % 7;  // 0 Sunday … 6 Saturday
}

QString shortDate(const QDate& d)
{
    return QString::number(d.year()) + u'/' + twoDigits(d.month()) + u'/' + twoDigits(d.day());
}

QString longDate(const QDate& d)
{
    return QString::number(d.year()) + u'年' + QString::number(d.month()) + u'月' + QString::number(d.day()) + u'日';
}

QString longTime(const QTime& t)
{
    return QString::number(t.hour()) + u':' + twoDigits(t.minute()) + u':' + twoDigits(t.second());
}

qsizetype runOf(const QString& s, qsizetype i)
{
    // Counts the run of one letter ignoring case: in "yyMM" the run at 0 is 2.
    const QChar c = s[i].toLower();
    qsizetype n = 0;
    while (i + n < s.size() && s[i + n].toLower() == c) ++n;
    return n;
}

bool startsWithAt(const QString& s, qsizetype i, QStringView word)
{
    return s.mid(i, word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

QString formatMoment(const Moment& moment, const QString& section)
{
    const QDate& d = moment.date;
    const QTime& t = moment.time;
    const bool twelveHour = section.contains(QStringLiteral("AM/PM"), Qt::CaseInsensitive)
                            || section.contains(QStringLiteral("A/P"), Qt::CaseInsensitive)
                            || section.contains(QStringLiteral("AMPM"), Qt::CaseInsensitive);
    // Any AM/PM-style marker anywhere in the section switches every hour code to 12-hour form,
    // where hours 0 and 12 both show as 12.
    const int hour = twelveHour ? (t.hour() % 12 == 0 ? 12 : t.hour() % 12) : t.hour();
    const bool pm = t.hour() >= 12;
    QString out;
    bool afterHour = false;  // an "m" right after an hour is the minute
    // The next character at or after a place that can end what follows an
    // "m" (a date or time code or a quote). The places asked for only grow,
    // so the search resumes where it stopped and the whole section is
    // scanned once.
    qsizetype nextStop = -1;
    auto nextStopFrom = [&section, &nextStop](qsizetype from) {
        if (nextStop < from) {
            nextStop = from;
            while (nextStop < section.size() && !QStringLiteral("yYdDhHnNsSwWqQ\"").contains(section[nextStop]))
                ++nextStop;
        }
        return nextStop;
    };
    for (qsizetype i = 0; i < section.size();) {
        const QChar c = section[i];
        const char16_t lower = c.toLower().unicode();
        if (c == u'"') {
            const qsizetype end = section.indexOf(u'"', i + 1);
            const qsizetype stop = end < 0 ? section.size() : end;
            out += section.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        if (c == u'\\') {
            if (i + 1 < section.size()) out += section[i + 1];
            i += 2;
            continue;
        }
        // The markers are tested before runs of letters. For AM/PM and A/P the case of the first
        // letter chooses "AM" or "am"; AMPM always gives 午前 or 午後.
        if (startsWithAt(section, i, u"AMPM")) {
            out += pm ? QStringLiteral("午後") : QStringLiteral("午前");
            i += 4;
            continue;
        }
        if (startsWithAt(section, i, u"AM/PM")) {
            const bool upper = section[i].isUpper();
            out += pm ? (upper ? QStringLiteral("PM") : QStringLiteral("pm"))
                      : (upper ? QStringLiteral("AM") : QStringLiteral("am"));
            i += 5;
            continue;
        }
        if (startsWithAt(section, i, u"A/P")) {
            const bool upper = section[i].isUpper();
            out += pm ? (upper ? u'P' : u'p') : (upper ? u'A' : u'a');
            i += 3;
            continue;
        }
        const qsizetype n = runOf(section, i);
        bool code = true;
        switch (lower) {
        case u'y':
            // One y is the day of the year, two the year's last two digits, three or more the year
            // in four digits.
            if (n >= 3)
                out += QString::number(d.year()).rightJustified(4, u'0');
            else if (n == 2)
                out += twoDigits(d.year() % 100);
            else
                out += QString::number(d.dayOfYear());
            afterHour = false;
            break;
        case u'm': {
            // The minute right after an hour or right before a second.
            const qsizetype next = nextStopFrom(i + n);
            const bool beforeSecond = next < section.size() && section[next].toLower() == u's';
            // With "h:mm" or "mm:ss" the run is the minute. Three or more m are always the month
            // with 月, "1月" for January. Otherwise one or two m give the month number.
            if (n <= 2 && (afterHour || beforeSecond)) {
                out += n == 2 ? twoDigits(t.minute()) : QString::number(t.minute());
            } else if (n >= 3) {
                out += QString::number(d.month()) + u'月';
            } else {
                out += n == 2 ? twoDigits(d.month()) : QString::number(d.month());
            }
            afterHour = false;
            break;
        }
        case u'd':
            // Runs of d: one or two give the day, three the weekday character, four adds 曜日, five
            // the short date, six or more the long date.
            if (n == 1)
                out += QString::number(d.day());
            else if (n == 2)
                out += twoDigits(d.day());
            else if (n == 3)
                out += QString::fromUtf16(WeekdayNames[sundayFirstIndex(d)]);
            else if (n == 4)
                out += QString::fromUtf16(WeekdayNames[sundayFirstIndex(d)]) + QStringLiteral("曜日");
            else if (n == 5)
                out += shortDate(d);
            else
                out += longDate(d);
            afterHour = false;
            break;
        case u'a':
            // Fewer than three a are not a code, so each a is copied as a literal one at a time.
            if (n >= 3) {
                out += QString::fromUtf16(WeekdayNames[sundayFirstIndex(d)]);
                if (n >= 4) out += QStringLiteral("曜日");
            } else {
                code = false;
            }
            break;
        case u'w':
            if (n == 1) {
                out += QString::number(sundayFirstIndex(d) + 1);
            } else {
                const int jan1 = sundayFirstIndex(QDate(d.year(), 1, 1));
                // One w is the weekday, from 1 for Sunday. Two or more give the week of the year,
                // with weeks starting on Sunday and week 1 holding 1 January. With 1 January on a
                // Saturday, 2 January falls in week 2.
                out += QString::number((d.dayOfYear() - 1 + jan1) / 7 + 1);
            }
            break;
        case u'q':
            out += QString::number((d.month() - 1) / 3 + 1);
            break;
        case u'h':
            out += n >= 2 ? twoDigits(hour) : QString::number(hour);
            afterHour = true;
            // At most two h are taken, so "hhh" gives the padded hour and then the hour again. i
            // moves here, and the shared advance below is skipped.
            i += std::min<qsizetype>(n, 2);
            continue;
        case u'n':
            out += n >= 2 ? twoDigits(t.minute()) : QString::number(t.minute());
            afterHour = false;
            break;
        case u's':
            out += n >= 2 ? twoDigits(t.second()) : QString::number(t.second());
            afterHour = false;
            break;
        case u't':
            // Only five or more t make the long time; shorter runs are copied letter by letter.
            if (n >= 5)
                out += longTime(t);
            else
                code = false;
            break;
        case u'c':
            out += shortDate(d);
            // Midnight leaves the time off, so c on a date alone gives just the short date.
            if (t != QTime(0, 0)) out += u' ' + longTime(t);
            break;
        default:
            code = false;
        }
        if (code) {
            i += n;
        } else {
            // Anything that is not a code is copied one character at a time.
            out += c;
            ++i;
        }
    }
    return out;
}

// -------------------------------------------------------------------- texts

QString formatText(const QString& value, const QString& section)
{
    bool lower = false;
    bool upper = false;
    bool fromLeft = false;
    QList<QPair<bool, QString>> pieces;  // (is a placeholder, text or code)
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == u'"') {
            const qsizetype end = section.indexOf(u'"', i + 1);
            const qsizetype stop = end < 0 ? section.size() : end;
            pieces.append({false, section.mid(i + 1, stop - i - 1)});
            i = stop;
        } else if (c == u'\\') {
            if (i + 1 < section.size()) pieces.append({false, QString(section[++i])});
        } else if (c == u'<') {
            lower = true;
        } else if (c == u'>') {
            upper = true;
        } else if (c == u'!') {
            fromLeft = true;
        } else if (c == u'@' || c == u'&') {
            pieces.append({true, QString(c)});
        } else {
            pieces.append({false, QString(c)});
        }
    }
    QString text = value;
    // Upper wins when both < and > appear; the flags act wherever they stand in the section.
    if (upper)
        text = text.toUpper();
    else if (lower)
        text = text.toLower();

    QList<qsizetype> codes;
    for (qsizetype k = 0; k < pieces.size(); ++k)
        if (pieces[k].first) codes.append(k);
    // With no placeholders, the literals come first and the whole text follows them.
    if (codes.isEmpty()) {
        QString out;
        for (const auto& piece : pieces) out += piece.second;
        return out + text;
    }
    // Each code takes one character (one outside the basic plane whole); the
    // rest goes with the first code (or, filled from the left, with the last).
    const QStringList characters = language::charactersOf(text);
    const qsizetype length = characters.size();
    QList<QString> filled(pieces.size());
    const qsizetype count = codes.size();
    for (qsizetype k = 0; k < count; ++k) {
        // By default the codes take the last characters, aligned right; with "!" they take the
        // first.
        const qsizetype at = fromLeft ? k : length - count + k;
        const QString ch = (at >= 0 && at < length) ? characters[at] : QString();
        // An unfilled "@" shows a space and an unfilled "&" shows nothing: "abc" under "@@@@@"
        // gives "  abc", and under "!@@@@@" gives "abc  ".
        filled[codes[k]] = ch.isEmpty() && pieces[codes[k]].second == u"@" ? QStringLiteral(" ") : ch;
    }
    // Overflow stays in the output: "abcdef" under "(@@@)" gives "(abcdef)", the first three
    // joined to the first code.
    if (length > count) {
        if (fromLeft)
            filled[codes.last()] += characters.mid(count).join(QString());
        else
            filled[codes.first()].prepend(characters.first(length - count).join(QString()));
    }
    QString out;
    for (qsizetype k = 0; k < pieces.size(); ++k) out += pieces[k].first ? filled[k] : pieces[k].second;
    return out;
}

}  // namespace

QString FormatByCodes(const QString& value, const QString& format)
{
    if (format.isEmpty()) return value;
    const QStringList sections = splitSections(format);
    const QString firstCodes = codeCharacters(sections[0]);
    const bool numeric = language::IsNumericText(value);

    // An empty value uses the second section when the first is a text format and a second exists.
    // Otherwise it uses a fourth section, else the first if it is a text format, and otherwise
    // gives empty.
    if (value.isEmpty()) {
        if (hasTextCodes(firstCodes) && sections.size() >= 2) return formatText(value, sections[1]);
        if (sections.size() >= 4) return formatText(value, sections[3]);
        return hasTextCodes(firstCodes) ? formatText(value, sections[0]) : QString();
    }
    // Text codes win only when the first section has no 0 or #.
    if (hasTextCodes(firstCodes) && !hasDigitCodes(firstCodes)) return formatText(value, sections[0]);
    if (numeric) {
        const double number = language::TextToNumber(value);
        // A number under a date format is a serial day count; a serial out of range returns the
        // value unchanged.
        if (hasDateCodes(firstCodes) && !hasDigitCodes(firstCodes)) {
            Moment moment;
            if (momentOfSerial(number, moment)) return formatMoment(moment, sections[0]);
            return value;
        }
        // Every other number goes to formatNumber, even under a format of literals alone: 5 under
        // "abc" gives "abc".
        return formatNumber(number, sections);
    }
    Moment moment;
    if (readMoment(value, moment)) {
        if (hasDigitCodes(firstCodes) && !hasDateCodes(firstCodes)) {
            // Date text under a pure number format becomes its serial: 1900/1/1 12:00 is 2 days
            // and half a day past the origin, 2.5.
            const double serial = double(SerialOrigin.daysTo(moment.date))
                                  + moment.time.msecsSinceStartOfDay() / 86400000.0;
            return formatNumber(serial, sections);
        }
        return formatMoment(moment, sections[0]);
    }
    // Text that is neither a number nor a readable date comes back unchanged, as "abc" does under
    // "0.00".
    return value;
}

}  // namespace qoz::functions
