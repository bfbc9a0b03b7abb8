#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <array>

// Bracket-aware searching used throughout the language. Positions are
// 1-based character (UTF-16) positions; 0 means "not found".
namespace qoz::language {

// Bracket pairs used by the searches; openers and closers pair by position.
inline constexpr QStringView CallBrackets{u"（「"};
inline constexpr QStringView CallBracketsClose{u"）」"};
inline constexpr QStringView AllBrackets{u"（(［「"};
inline constexpr QStringView AllBracketsClose{u"）)］」"};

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

// True when `position` lies inside one of the balanced bracket pairs.
bool IsInsideBrackets(QStringView text, int position, QStringView openers, QStringView closers);

// First occurrence of `find` after position `start` (0 searches from the
// beginning) that is not inside "（「" / "）」".
int FindOutsideBrackets(QStringView text, QStringView find, int start = 0);

// Last occurrence of `find` at or before `start` (-1: the end of the text)
// that is not inside "（(［「" / "）)］」".
int FindLastOutsideBrackets(QStringView text, QStringView find, int start = -1);

// The text between opener and closer when it begins and ends with them.
QString StripDelimiters(const QString& text, QStringView opener, QStringView closer);

// Every "、" and "，" becomes ",".
QString FoldListSeparators(QString text);

// Occurrences of `find`, overlapping ones included.
int CountOccurrences(QStringView text, QStringView find);

// Removes half-width and full-width spaces at both ends.
QString trimSpaces(QStringView text);

// The text cut at every "の" outside （） and 「」, each piece trimmed: the
// pieces of a stored setting's name (設定ファイルの「節」のキー).
QStringList SplitAtNoOutsideBrackets(const QString& text);

}  // namespace qoz::language

namespace qoz::language {

// Position of the first list separator ("," "、" "，") after position `start`
// that is not inside "（" "）" or "「" "」"; 0 when there is none.
int NextListSeparator(QStringView text, int start = 0);

// The positions of all the separators NextListSeparator finds one by one, in
// one reading of the text.
QList<int> ListSeparatorPositions(QStringView text);

}  // namespace qoz::language
