/*
 * Bracket-aware searches that each build one BracketWalk over the text and ask it, for every
 * candidate hit, whether that spot lies inside a balanced pair. Unbalanced pairs are ignored. The
 * searches convert between 0-based indexes and the 1-based positions they return, with 0 meaning
 * not found.
 */
#include "language/text_helpers.h"

#include <algorithm>
#include <array>

namespace qoz::language {

bool IsInsideBrackets(QStringView text, int position, QStringView openers, QStringView closers)
{
    // position is 1-based, so the character checked is at position - 1; a position of 0 or below
    // is never inside.
    if (position <= 0) return false;
    return BracketWalk(text, openers, closers).insideAt(position - 1);
}

int FindOutsideBrackets(QStringView text, QStringView find, int start)
{
    if (find.isEmpty()) return 0;
    BracketWalk walk(text, CallBrackets, CallBracketsClose);
    // start is used as the 0-based index to search from, which is the same as searching after
    // 1-based position start.
    qsizetype from = qMax(0, start);
    while (true) {
        const qsizetype at = text.indexOf(find, from);
        if (at < 0) return 0;
        if (!walk.insideAt(at)) return int(at) + 1;
        from = at + 1;
    }
}

int FindLastOutsideBrackets(QStringView text, QStringView find, int start)
{
    if (find.isEmpty() || text.isEmpty()) return 0;
    // `from` is the 0-based index where a match may start at the latest.
    qsizetype from = start < 0 ? text.size() - 1 : qsizetype(start) - 1;
    BracketWalk walk(text, AllBrackets, AllBracketsClose);
    while (from >= 0) {
        // lastIndexOf finds a match starting at or before from; in "A。B。" with start -1, from is 3
        // and the result is 4.
        const qsizetype at = text.lastIndexOf(find, from);
        if (at < 0) return 0;
        if (!walk.insideAt(at)) return int(at) + 1;
        from = at - 1;
    }
    return 0;
}

QString StripDelimiters(const QString& text, QStringView opener, QStringView closer)
{
    // The length check keeps opener and closer from overlapping, so mid never gets a negative
    // length.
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
        // Restarting one past the last hit counts overlapping matches: "aaa" holds "aa" twice.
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

namespace {

bool isListSeparator(QChar c)
{
    return c == u',' || c == u'、' || c == u'，';
}

}  // namespace

int NextListSeparator(QStringView text, int start)
{
    BracketWalk walk(text, CallBrackets, CallBracketsClose);
    for (qsizetype i = qMax(0, start); i < text.size(); ++i)
        if (isListSeparator(text[i]) && !walk.insideAt(i)) return int(i) + 1;
    return 0;
}

QList<int> ListSeparatorPositions(QStringView text)
{
    QList<int> positions;
    BracketWalk walk(text, CallBrackets, CallBracketsClose);
    for (qsizetype i = 0; i < text.size(); ++i)
        if (isListSeparator(text[i]) && !walk.insideAt(i)) positions.append(int(i) + 1);
    return positions;
}

QStringList SplitAtNoOutsideBrackets(const QString& text)
{
    QStringList pieces;
    int start = 0;
    while (true) {
        // no is the 1-based position of の, so the piece ends just before it and the next search
        // starts right after it; a text without any の gives one trimmed piece.
        const int no = FindOutsideBrackets(text, u"の", start);
        if (no == 0) break;
        pieces.append(trimSpaces(QStringView(text).mid(start, no - 1 - start)));
        start = no;
    }
    pieces.append(trimSpaces(QStringView(text).mid(start)));
    return pieces;
}

}  // namespace qoz::language
