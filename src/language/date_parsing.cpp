/*
 * Parses and writes the language's date and time texts without any locale. ParseDateTime folds
 * full-width ASCII and then hands a Reader cursor to readDate and readTime. Each of these works on
 * a copy and writes it back only on success, so a failed attempt leaves the position where it was.
 * A value without a date lands on TimeOnlyDate and one without a time on midnight, and
 * DateTimeText leaves out whichever part is missing. All values are built in UTC, so no zone
 * conversion touches them.
 */
#include "language/date_parsing.h"

namespace qoz::language {

namespace {

// A cursor over the folded text.
struct Reader {
    QStringView text;
    qsizetype pos = 0;

    bool atEnd() const { return pos >= text.size(); }
    bool peek(QStringView word) const { return text.mid(pos).startsWith(word); }
    bool take(QStringView word)
    {
        if (!peek(word)) return false;
        pos += word.size();
        return true;
    }
    void skipSpaces()
    {
        while (!atEnd() && text[pos] == u' ') ++pos;
    }
    // Up to four ASCII digits; -1 when none. `digits` receives how many.
    int number(int* digits = nullptr)
    {
        const qsizetype start = pos;
        int value = 0;
        // The four-digit cap stops without consuming a fifth digit, so the check below can still
        // see it.
        while (!atEnd() && text[pos] >= u'0' && text[pos] <= u'9' && pos - start < 4) {
            value = value * 10 + (text[pos].unicode() - u'0');
            ++pos;
        }
        if (digits) *digits = int(pos - start);
        if (pos == start) return -1;
        // A fifth digit makes the number too long for any part.
        if (!atEnd() && text[pos] >= u'0' && text[pos] <= u'9') return -1;
        return value;
    }
};

int windowYear(int year, int digits)
{
    // Example: 29 becomes 2029 and 30 becomes 1930. A year of three or more digits is kept as
    // written.
    if (digits <= 2) return year < 30 ? 2000 + year : 1900 + year;
    return year;
}

std::optional<QDate> makeDate(int year, int month, int day)
{
    // QDate itself accepts years below 100, so the range is checked here.
    if (year < 100 || year > 9999) return std::nullopt;
    const QDate date(year, month, day);
    if (!date.isValid()) return std::nullopt;
    return date;
}

// A date at the reader's position; the reader is left unchanged on failure.
std::optional<QDate> readDate(Reader& reader, int currentYear, bool& endedWithDay)
{
    Reader r = reader;
    endedWithDay = false;
    int firstDigits = 0;
    const int first = r.number(&firstDigits);
    if (first < 0) return std::nullopt;

    std::optional<QDate> date;
    // Only the first separator that matches is used, and the loop breaks after it whether or not a
    // date came out. Examples: 1/2/2005 reads as month 1, day 2, and 05/1/2 reads as 2005-01-02.
    for (const QStringView separator : {QStringView(u"/"), QStringView(u"-")}) {
        if (!r.take(separator)) continue;
        const int second = r.number();
        if (second < 0) return std::nullopt;
        Reader afterTwo = r;
        if (r.take(separator)) {
            int thirdDigits = 0;
            const int third = r.number(&thirdDigits);
            if (third < 0) return std::nullopt;
            if (thirdDigits == 4 && firstDigits <= 2)
                date = makeDate(third, first, second);  // M/d/yyyy
            else
                date = makeDate(windowYear(first, firstDigits), second, third);
        } else {
            r = afterTwo;
            // With only two numbers, a first number of three or more digits is a year: 2005/3
            // gives 2005-03-01. Otherwise the numbers are month and day in currentYear.
            if (firstDigits >= 3)
                date = makeDate(first, second, 1);  // yyyy/M
            else
                date = makeDate(currentYear, first, second);  // M/d
        }
        break;
    }
    // The kanji forms are tried only when the reader still sits just after the first number, that
    // is, when no separator was taken.
    if (!date && r.pos == reader.pos + firstDigits) {
        if (r.take(u"年")) {
            const int month = r.number();
            if (month < 0 || !r.take(u"月")) return std::nullopt;
            Reader beforeDay = r;
            const int day = r.number();
            if (day >= 0 && r.take(u"日")) {
                endedWithDay = true;
            } else {
                r = beforeDay;
            }
            // Without a day, as in 2005年3月, the day is 1 and endedWithDay stays false, so a time
            // must then follow after spaces.
            date = makeDate(windowYear(first, firstDigits), month, endedWithDay ? day : 1);
        } else if (r.take(u"月")) {
            const int day = r.number();
            if (day < 0 || !r.take(u"日")) return std::nullopt;
            endedWithDay = true;
            date = makeDate(currentYear, first, day);
        }
    }
    if (date) reader = r;
    return date;
}

// A time at the reader's position; the reader is left unchanged on failure.
std::optional<QTime> readTime(Reader& reader)
{
    Reader r = reader;
    int half = 0;  // 1 morning, 2 afternoon
    if (r.take(u"午前"))
        half = 1;
    else if (r.take(u"午後"))
        half = 2;
    // Spaces may stand between 午前 or 午後 and the hour.
    r.skipSpaces();

    int hour = r.number();
    if (hour < 0) return std::nullopt;
    int minute = 0;
    int second = 0;
    if (r.take(u":")) {
        minute = r.number();
        if (minute < 0) return std::nullopt;
        if (r.take(u":")) {
            second = r.number();
            if (second < 0) return std::nullopt;
        }
    } else if (r.take(u"時")) {
        // If the number is not followed by 分, the reader goes back to just after 時. The digits are
        // left for the caller's end check, which rejects them.
        Reader beforeMinute = r;
        const int m = r.number();
        if (m >= 0 && r.take(u"分")) {
            minute = m;
            Reader beforeSecond = r;
            const int s = r.number();
            if (s >= 0 && r.take(u"秒"))
                second = s;
            else
                r = beforeSecond;
        } else {
            r = beforeMinute;
        }
    } else {
        return std::nullopt;
    }
    // Examples: 午前12 gives 0, 午後12 gives 12, and 午後3 gives 15.
    if (half != 0) {
        if (hour > 12) return std::nullopt;
        if (hour == 12) hour = 0;
        if (half == 2) hour += 12;
    }
    // QTime rejects 24:00, minute 60 and the like.
    const QTime time(hour, minute, second);
    if (!time.isValid()) return std::nullopt;
    reader = r;
    return time;
}

}  // namespace

QDate TimeOnlyDate()
{
    return QDate(1899, 12, 30);
}

QString DateText(QDate date)
{
    return QStringLiteral("%1/%2/%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QString TimeText(QTime time)
{
    return QStringLiteral("%1:%2:%3")
        .arg(time.hour())
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.second(), 2, 10, QLatin1Char('0'));
}

QString DateTimeText(const QDateTime& value)
{
    const QDate date = value.date();
    const QTime time = value.time();
    // The time-only case is checked first, so a time-only midnight is written as 0:00:00 rather
    // than 1899/12/30.
    if (date == TimeOnlyDate()) return TimeText(time);
    if (time == QTime(0, 0)) return DateText(date);
    return DateText(date) + u' ' + TimeText(time);
}

QDateTime CurrentDateTime()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QTime time = now.time();
    // The local date and time are labelled UTC without conversion, with the milliseconds dropped.
    return QDateTime(now.date(), QTime(time.hour(), time.minute(), time.second()), Qt::UTC);
}

QString FoldAsciiWidth(QStringView text)
{
    QString folded = text.toString();
    for (QChar& c : folded) {
        const char16_t u = c.unicode();
        // Full-width forms FF01–FF5E sit 0xFEE0 above ASCII 21–7E. For example, ０ (FF10) becomes 0
        // (0x30).
        if (u >= 0xFF01 && u <= 0xFF5E)
            c = QChar(char16_t(u - 0xFEE0));
        else if (u == 0x3000)
            c = QChar(u' ');
    }
    return folded;
}

std::optional<QDateTime> ParseDateTime(QStringView text, int currentYear)
{
    const QString folded = FoldAsciiWidth(text);
    Reader reader{folded};
    reader.skipSpaces();

    bool endedWithDay = false;
    const std::optional<QDate> date = readDate(reader, currentYear, endedWithDay);
    std::optional<QTime> time;
    if (date) {
        const qsizetype beforeSpaces = reader.pos;
        reader.skipSpaces();
        // A time is read only after at least one space or directly after 日. In 2005/1/23:04 the
        // date ends at 23, and the remaining :04 fails the end check.
        if (!reader.atEnd() && (reader.pos > beforeSpaces || endedWithDay)) {
            time = readTime(reader);
            if (!time) return std::nullopt;
        }
    } else {
        // With no date read, the text must begin with a time.
        time = readTime(reader);
        if (!time) return std::nullopt;
    }
    reader.skipSpaces();
    if (!reader.atEnd()) return std::nullopt;
    return QDateTime(date.value_or(TimeOnlyDate()), time.value_or(QTime(0, 0)), Qt::UTC);
}

}  // namespace qoz::language
