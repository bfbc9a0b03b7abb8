#include "language/bracket_index.h"

#include <QVarLengthArray>

#include <algorithm>

namespace qoz::language {

// Where the characters of one set stand, and, per set of pairs, the same
// positions grouped by the bracket depths right after them (grouped when a
// search first needs it). A character lies outside the pairs of a part
// exactly when the depths after it equal the depths where the part begins.
struct BracketIndex::Targets {
    QVarLengthArray<char16_t, 16> chars;
    std::vector<qsizetype> positions;
    std::array<std::unique_ptr<std::map<Depths, std::vector<qsizetype>>>, 1 << MaxPairs> byDepths;
};

namespace {

// How many of the sorted positions lie before `i`.
int countBefore(const std::vector<qsizetype>& positions, qsizetype i)
{
    return int(std::lower_bound(positions.begin(), positions.end(), i) - positions.begin());
}

}  // namespace

BracketIndex::BracketIndex(QStringView text, QStringView openers, QStringView closers)
    : text_(text), pairs_(int(std::min<qsizetype>({openers.size(), closers.size(), MaxPairs})))
{
    const char16_t* const data = text.utf16();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = data[i];
        for (int p = 0; p < pairs_; ++p) {
            if (c == openers[p].unicode())
                opens_[p].push_back(i);
            else if (c == closers[p].unicode())
                closes_[p].push_back(i);
        }
    }
}

BracketIndex::~BracketIndex() = default;

int BracketIndex::depth(int pair, qsizetype i) const
{
    return countBefore(opens_[pair], i) - countBefore(closes_[pair], i);
}

unsigned BracketIndex::balanced(qsizetype begin, qsizetype end, unsigned pairs) const
{
    unsigned result = 0;
    for (int p = 0; p < pairs_; ++p) {
        if (!(pairs & (1u << p))) continue;
        const int opened = countBefore(opens_[p], end) - countBefore(opens_[p], begin);
        const int closed = countBefore(closes_[p], end) - countBefore(closes_[p], begin);
        if (opened > 0 && opened == closed) result |= 1u << p;
    }
    return result;
}

BracketIndex::Depths BracketIndex::depthsAt(qsizetype i, unsigned pairs) const
{
    Depths depths{};
    for (int p = 0; p < pairs_; ++p)
        if (pairs & (1u << p)) depths[size_t(p)] = depth(p, i);
    return depths;
}

bool BracketIndex::inside(qsizetype begin, qsizetype end, qsizetype at, unsigned pairs) const
{
    if (at < begin || at >= end) return false;
    const unsigned counted = balanced(begin, end, pairs);
    // The character itself belongs to the part before it: an opener is inside.
    for (int p = 0; p < pairs_; ++p)
        if ((counted & (1u << p)) && depth(p, at + 1) != depth(p, begin)) return true;
    return false;
}

BracketIndex::Targets& BracketIndex::targets(QStringView chars)
{
    for (Targets& known : targets_)
        if (QStringView(known.chars.constData(), known.chars.size()) == chars) return known;
    if (targets_.empty()) targets_.reserve(8);
    Targets& made = targets_.emplace_back();
    made.chars.append(chars.utf16(), chars.size());
    if (chars.size() == 1) {
        for (qsizetype at = text_.indexOf(chars[0]); at >= 0; at = text_.indexOf(chars[0], at + 1))
            made.positions.push_back(at);
    } else {
        // A character whose low byte no member has is passed over at once.
        std::array<quint64, 4> lowBytes{};
        for (const QChar c : chars) lowBytes[(c.unicode() & 0xFF) >> 6] |= quint64(1) << (c.unicode() & 63);
        const char16_t* const data = text_.utf16();
        const char16_t* const set = chars.utf16();
        for (qsizetype i = 0; i < text_.size(); ++i) {
            const char16_t c = data[i];
            if (!(lowBytes[(c & 0xFF) >> 6] & (quint64(1) << (c & 63)))) continue;
            if (std::find(set, set + chars.size(), c) != set + chars.size()) made.positions.push_back(i);
        }
    }
    return made;
}

const std::vector<qsizetype>& BracketIndex::outsideAt(Targets& targets, unsigned pairs, const Depths& depths)
{
    static const std::vector<qsizetype> none;
    auto& grouped = targets.byDepths[pairs];
    if (!grouped) {
        grouped = std::make_unique<std::map<Depths, std::vector<qsizetype>>>();
        for (const qsizetype at : targets.positions) (*grouped)[depthsAt(at + 1, pairs)].push_back(at);
    }
    const auto it = grouped->find(depths);
    return it == grouped->end() ? none : it->second;
}

qsizetype BracketIndex::findOutside(QStringView chars, qsizetype begin, qsizetype end, qsizetype from, qsizetype to,
                                    unsigned pairs)
{
    Targets& found = targets(chars);
    auto it = std::lower_bound(found.positions.begin(), found.positions.end(), from);
    const unsigned counted = balanced(begin, end, pairs);
    if (counted == 0) return (it != found.positions.end() && *it < to) ? *it : -1;
    // The first few are tested one by one; past them the search looks the
    // positions outside up, so a long text deep inside brackets is not
    // read again for every part around it.
    const Depths base = depthsAt(begin, counted);
    for (int tested = 0; tested < 8; ++tested, ++it) {
        if (it == found.positions.end() || *it >= to) return -1;
        if (depthsAt(*it + 1, counted) == base) return *it;
    }
    if (it == found.positions.end() || *it >= to) return -1;
    const std::vector<qsizetype>& outside = outsideAt(found, counted, base);
    const auto at = std::lower_bound(outside.begin(), outside.end(), *it);
    return (at != outside.end() && *at < to) ? *at : -1;
}

qsizetype BracketIndex::find(QChar c, qsizetype from, qsizetype to)
{
    const std::vector<qsizetype>& positions = targets(QStringView(&c, 1)).positions;
    const auto it = std::lower_bound(positions.begin(), positions.end(), from);
    return (it != positions.end() && *it < to) ? *it : -1;
}

}  // namespace qoz::language
