#include "language/text_helpers.h"

namespace qoz::language {

namespace {

int countChar(QStringView text, QChar c)
{
    int n = 0;
    for (QChar x : text)
        if (x == c) ++n;
    return n;
}

}  // namespace

bool IsInsideBrackets(QStringView text, int position, QStringView openers, QStringView closers)
{
    if (position <= 0) return false;
    const qsizetype pairs = qMin(openers.size(), closers.size());
    const QStringView prefix = text.left(qMin<qsizetype>(position, text.size()));
    for (qsizetype i = 0; i < pairs; ++i) {
        const QChar open = openers[i];
        const QChar close = closers[i];
        const int opens = countChar(text, open);
        if (opens == 0 || opens != countChar(text, close)) continue;
        if (countChar(prefix, open) != countChar(prefix, close)) return true;
    }
    return false;
}

int FindOutsideBrackets(QStringView text, QStringView find, int start)
{
    if (find.isEmpty()) return 0;
    qsizetype from = qMax(0, start);
    while (true) {
        const qsizetype at = text.indexOf(find, from);
        if (at < 0) return 0;
        const int position = int(at) + 1;
        if (!IsInsideBrackets(text, position, CallBrackets, CallBracketsClose)) return position;
        from = at + 1;
    }
}

int FindLastOutsideBrackets(QStringView text, QStringView find, int start)
{
    if (find.isEmpty() || text.isEmpty()) return 0;
    // `from` is the 0-based index where a match may start at the latest.
    qsizetype from = start < 0 ? text.size() - 1 : qsizetype(start) - 1;
    while (from >= 0) {
        const qsizetype at = text.lastIndexOf(find, from);
        if (at < 0) return 0;
        const int position = int(at) + 1;
        if (!IsInsideBrackets(text, position, AllBrackets, AllBracketsClose)) return position;
        from = at - 1;
    }
    return 0;
}

QString StripDelimiters(const QString& text, QStringView opener, QStringView closer)
{
    if (text.size() >= opener.size() + closer.size() && text.startsWith(opener) && text.endsWith(closer))
        return text.mid(opener.size(), text.size() - opener.size() - closer.size());
    return text;
}

QString FoldListSeparators(QString text)
{
    for (QChar& c : text)
        if (c == u'、' || c == u'，') c = u',';
    return text;
}

int CountOccurrences(QStringView text, QStringView find)
{
    if (find.isEmpty()) return 0;
    int n = 0;
    qsizetype at = text.indexOf(find);
    while (at >= 0) {
        ++n;
        at = text.indexOf(find, at + 1);
    }
    return n;
}

QString trimSpaces(QStringView text)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && (text[b] == u' ' || text[b] == u'　')) ++b;
    while (e > b && (text[e - 1] == u' ' || text[e - 1] == u'　')) --e;
    return text.mid(b, e - b).toString();
}

}  // namespace qoz::language

namespace qoz::language {

int NextListSeparator(QStringView text, int start)
{
    for (qsizetype i = qMax(0, start); i < text.size(); ++i) {
        const QChar c = text[i];
        if ((c == u',' || c == u'、' || c == u'，')
            && !IsInsideBrackets(text, int(i) + 1, CallBrackets, CallBracketsClose))
            return int(i) + 1;
    }
    return 0;
}

}  // namespace qoz::language
