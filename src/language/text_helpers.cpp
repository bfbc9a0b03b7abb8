#include "language/text_helpers.h"

#include <algorithm>
#include <array>

namespace qoz::language {

namespace {

// Reads a text once, telling for each character whether it lies inside one
// of the balanced bracket pairs, as IsInsideBrackets does; a search that asks
// of every character in turn costs one reading of the text, not one for each
// character.
class BracketWalk {
public:
    static constexpr int MaxPairs = 8;

    BracketWalk(QStringView text, QStringView openers, QStringView closers)
        : text_(text),
          openers_(openers),
          closers_(closers),
          pairs_(int(std::min<qsizetype>({openers.size(), closers.size(), MaxPairs})))
    {
        std::array<int, MaxPairs> opened{};
        std::array<int, MaxPairs> closed{};
        for (const QChar c : text)
            for (int p = 0; p < pairs_; ++p) {
                if (c == openers[p])
                    ++opened[p];
                else if (c == closers[p])
                    ++closed[p];
            }
        for (int p = 0; p < pairs_; ++p)
            if (opened[p] > 0 && opened[p] == closed[p]) balanced_ |= 1u << p;
    }

    // Whether the character at `index` (0-based; the walk moves either way)
    // lies inside: the brackets up to and including it do not match.
    bool insideAt(qsizetype index)
    {
        if (balanced_ == 0 || index < 0) return false;
        const qsizetype target = std::min(index + 1, text_.size());
        while (cursor_ < target) count(text_[cursor_++], 1);
        while (cursor_ > target) count(text_[--cursor_], -1);
        for (int p = 0; p < pairs_; ++p)
            if ((balanced_ & (1u << p)) && opened_[p] != closed_[p]) return true;
        return false;
    }

private:
    void count(QChar c, int step)
    {
        for (int p = 0; p < pairs_; ++p) {
            if (c == openers_[p])
                opened_[p] += step;
            else if (c == closers_[p])
                closed_[p] += step;
        }
    }

    QStringView text_;
    QStringView openers_;
    QStringView closers_;
    int pairs_;
    unsigned balanced_ = 0;
    qsizetype cursor_ = 0;  // the counts cover text_[0, cursor_)
    std::array<int, MaxPairs> opened_{};
    std::array<int, MaxPairs> closed_{};
};

}  // namespace

bool IsInsideBrackets(QStringView text, int position, QStringView openers, QStringView closers)
{
    if (position <= 0) return false;
    return BracketWalk(text, openers, closers).insideAt(position - 1);
}

int FindOutsideBrackets(QStringView text, QStringView find, int start)
{
    if (find.isEmpty()) return 0;
    BracketWalk walk(text, CallBrackets, CallBracketsClose);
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
        const qsizetype at = text.lastIndexOf(find, from);
        if (at < 0) return 0;
        if (!walk.insideAt(at)) return int(at) + 1;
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

}  // namespace qoz::language
