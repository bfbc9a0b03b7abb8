/*
 * Escapes and unescapes the separators that a list or table cell must not carry, finds the n-th
 * occurrence of a part, and builds comma-joined lists whose non-numeric items are escaped.
 * EscapeField and UnescapeField each copy the text in one pass, swapping each separator or CR LF
 * for its four-character escape or back.
 */
#include "language/list_text.h"

#include "language/number_text.h"

namespace qoz::language {

// Both run in one reading of the text: no replacement makes a character
// another one looks for, and the escapes, each "{" two characters "}", never
// overlap, so one pass gives what the replacements one after another give.
QString EscapeField(QStringView text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype k = 0; k < text.size(); ++k) {
        const QChar c = text[k];
        if (c == u'、')
            result += u"{//}";
        else if (c == u',')
            result += u"{**}";
        else if (c == u'，')
            result += u"{*/}";
        else if (c == u'\r' && k + 1 < text.size() && text[k + 1] == u'\n') {
            result += u"{*n}";
            ++k;
        } else
            result += c;
    }
    return result;
}

QString UnescapeField(QStringView text)
{
    // Every escape begins with "{", so a text without one is returned without a scan.
    if (!text.contains(u'{')) return text.toString();
    QString result;
    result.reserve(text.size());
    for (qsizetype k = 0; k < text.size(); ++k) {
        // mid is shortened at the end of the text, so a short tail matches no escape.
        const QStringView four = text.mid(k, 4);
        if (four == u"{//}")
            result += u'、';
        else if (four == u"{**}")
            result += u',';
        else if (four == u"{*/}")
            result += u'，';
        else if (four == u"{*n}")
            result += u"\r\n";
        else {
            result += text[k];
            continue;
        }
        // Skips the rest of the escape; the loop's ++k then passes its fourth character.
        k += 3;
    }
    return result;
}

int FindNthOccurrence(QStringView text, QStringView part, int n)
{
    if (n < 1 || part.isEmpty()) return 0;
    qsizetype from = 0;
    qsizetype at = -1;
    for (int found = 0; found < n; ++found) {
        at = text.indexOf(part, from);
        if (at < 0) return 0;
        // Searching from one past the hit lets matches overlap: "aaa" holds "aa" at 1 and 2.
        from = at + 1;
    }
    return int(at) + 1;
}

QString EscapedList(const QStringList& items, QStringView after)
{
    QStringList escaped;
    escaped.reserve(items.size());
    for (const QString& name : items) {
        const QString item = name + after.toString();
        // The numeric test sees the item with `after` already appended, so the suffix takes part
        // in the decision.
        escaped.append(IsNumericText(item) ? item : EscapeField(item));
    }
    return escaped.join(u',');
}

}  // namespace qoz::language
