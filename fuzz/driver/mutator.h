#pragma once

#include <QByteArray>

#include <cstdint>
#include <random>
#include <span>
#include <string_view>
#include <vector>

namespace qoz::fuzz {

// Makes a new input from an old one by a few random changes: bit flips,
// bytes set, inserted and deleted, ranges copied, pieces of other inputs
// spliced in, lines repeated, and tokens of the target's dictionary inserted
// (many times over, now and then, to build deep nesting). Positions for text
// changes fall between UTF-8 characters, so Japanese text stays readable
// unless a byte change breaks it on purpose. The same seed gives the same
// sequence of inputs.
class Mutator {
public:
    Mutator(std::uint64_t seed, std::span<const std::string_view> dictionary, qsizetype maxLength);

    QByteArray mutate(const QByteArray& parent, const std::vector<QByteArray>& pool);
    // A number below `bound` (which must be positive).
    std::size_t below(std::size_t bound);

private:
    void mutateOnce(QByteArray& data, const std::vector<QByteArray>& pool);
    // A position in 0..size, moved forward to the start of a character.
    qsizetype characterPosition(const QByteArray& data);
    // The length of a range from `at`, ending at the start of a character.
    qsizetype characterRange(const QByteArray& data, qsizetype at, qsizetype longest);
    QByteArray token();

    std::mt19937_64 random_;
    std::span<const std::string_view> dictionary_;
    qsizetype maxLength_;
};

}  // namespace qoz::fuzz
