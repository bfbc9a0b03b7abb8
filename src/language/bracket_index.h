#pragma once

#include <QStringView>

#include <array>
#include <map>
#include <memory>
#include <vector>

namespace qoz::language {

// Whether characters lie inside bracket pairs, asked of any part of one text
// the way IsInsideBrackets asks it of a whole text: a pair counts only when it
// is balanced over the part. The brackets' positions are gathered once for
// the whole text, so the value parser asks of a part nested thousands of
// brackets deep without reading the part again, and a search skips the
// characters that lie inside by looking them up instead of testing them one
// by one. It keeps positions of brackets and searched characters only, never
// a record per character of the text.
class BracketIndex {
public:
    static constexpr int MaxPairs = 3;

    // Pairs are named by their place in `openers` and `closers`: bit k of a
    // pair set is pair k.
    BracketIndex(QStringView text, QStringView openers, QStringView closers);
    ~BracketIndex();
    BracketIndex(const BracketIndex&) = delete;
    BracketIndex& operator=(const BracketIndex&) = delete;

    QStringView text() const { return text_; }

    // Whether the character at `at` lies inside one of `pairs` that is
    // balanced over [begin, end): IsInsideBrackets of that part, at `at`.
    bool inside(qsizetype begin, qsizetype end, qsizetype at, unsigned pairs) const;

    // The first position in [from, to) of a character of `targets` that does
    // not lie inside one of `pairs` balanced over [begin, end); -1 when none.
    qsizetype findOutside(QStringView targets, qsizetype begin, qsizetype end, qsizetype from, qsizetype to,
                          unsigned pairs);

    // The first position of `c` in [from, to); -1 when none.
    qsizetype find(QChar c, qsizetype from, qsizetype to);

private:
    struct Targets;
    using Depths = std::array<int, MaxPairs>;

    unsigned balanced(qsizetype begin, qsizetype end, unsigned pairs) const;
    // Opened minus closed brackets of a pair before position `i`.
    int depth(int pair, qsizetype i) const;
    Depths depthsAt(qsizetype i, unsigned pairs) const;
    Targets& targets(QStringView chars);
    const std::vector<qsizetype>& outsideAt(Targets& targets, unsigned pairs, const Depths& depths);

    QStringView text_;
    int pairs_ = 0;
    // Where the openers and closers of each pair stand, in order.
    std::array<std::vector<qsizetype>, MaxPairs> opens_;
    std::array<std::vector<qsizetype>, MaxPairs> closes_;
    std::vector<Targets> targets_;
};

}  // namespace qoz::language
