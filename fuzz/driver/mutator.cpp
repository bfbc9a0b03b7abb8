/*
 * Makes a child from a parent by applying 1, 2, 4 or 8 random edits, all drawn from one seeded
 * generator, and then cutting the result to maxLength. Positions are moved forward past UTF-8
 * continuation bytes, so edits begin and end at the start of a character rather than inside one.
 * The same seed, dictionary and pool give the same sequence of children.
 */
#include "mutator.h"

#include <QByteArrayList>

namespace qoz::fuzz {

namespace {

bool continuationByte(char c)
{
    // A continuation byte has the form 10xxxxxx.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Bytes that often decide a parser's path.
constexpr char InterestingBytes[] = {'\0', '\x7F', '\x80', '\xFF', '\x81', '\x82', '0', '9', ' ', '\r', '\n', '\t'};

}  // namespace

Mutator::Mutator(std::uint64_t seed, std::span<const std::string_view> dictionary, qsizetype maxLength)
    : random_(seed), dictionary_(dictionary), maxLength_(maxLength)
{}

std::size_t Mutator::below(std::size_t bound)
{
    // The bound must be above 0; callers pass a size + 1 or a nonzero constant.
    return std::size_t(random_() % bound);
}

QByteArray Mutator::mutate(const QByteArray& parent, const std::vector<QByteArray>& pool)
{
    QByteArray child = parent;
    // Mostly one or two changes, sometimes up to eight.
    const std::size_t changes = std::size_t(1) << below(4);
    // 1 << below(4) gives 1, 2, 4 or 8 edits with equal chance.
    for (std::size_t i = 0; i < changes; ++i) mutateOnce(child, pool);
    // The cut comes after every edit, so a child may grow far past the limit along the way, for
    // example with case 8's hundreds of copies.
    if (child.size() > maxLength_) child.truncate(maxLength_);
    return child;
}

qsizetype Mutator::characterPosition(const QByteArray& data)
{
    // below(size + 1) allows at == size, the end; for "aé" (61 C3 A9) a draw of 2 lands on A9 and
    // moves on to 3.
    qsizetype at = qsizetype(below(std::size_t(data.size()) + 1));
    while (at < data.size() && continuationByte(data[at])) ++at;
    return at;
}

qsizetype Mutator::characterRange(const QByteArray& data, qsizetype at, qsizetype longest)
{
    // The end falls between at + 1 and at + longest, capped at the size, then is pushed to the
    // next character start, so the length is at least 1.
    qsizetype end = std::min(data.size(), at + 1 + qsizetype(below(std::size_t(longest))));
    while (end < data.size() && continuationByte(data[end])) ++end;
    return end - at;
}

QByteArray Mutator::token()
{
    // Without a dictionary the token is one random byte.
    if (dictionary_.empty()) return QByteArray(1, char(below(256)));
    const std::string_view chosen = dictionary_[below(dictionary_.size())];
    return QByteArray(chosen.data(), qsizetype(chosen.size()));
}

void Mutator::mutateOnce(QByteArray& data, const std::vector<QByteArray>& pool)
{
    const qsizetype size = data.size();
    // The 13 cases are equally likely; deleting and inserting a token each cover two cases, so
    // they happen twice as often.
    switch (below(13)) {
    case 0:  // flip one bit
        if (size > 0) data[qsizetype(below(size))] ^= char(1 << below(8));
        break;
    case 1:  // set one byte to a value that often matters
        if (size > 0) data[qsizetype(below(size))] = InterestingBytes[below(sizeof InterestingBytes)];
        break;
    case 2: {  // insert a few random bytes
        QByteArray bytes;
        for (std::size_t n = 1 + below(4); n > 0; --n) bytes += char(below(256));
        data.insert(qsizetype(below(size + 1)), bytes);
        break;
    }
    case 3:
    case 4: {  // delete some characters
        if (size == 0) break;
        const qsizetype at = characterPosition(data);
        // at == size is the end of the data, where nothing is left to delete.
        if (at < size) data.remove(at, characterRange(data, at, 16));
        break;
    }
    case 5:
    case 6:  // insert a token
        data.insert(characterPosition(data), token());
        break;
    case 7: {  // replace some characters with a token
        const qsizetype at = characterPosition(data);
        // At the end the length is 0, so the replace appends the token.
        const qsizetype length = at < size ? characterRange(data, at, 8) : 0;
        data.replace(at, length, token());
        break;
    }
    case 8: {  // insert a token many times over: deep nesting, long chains
        const QByteArray piece = token();
        // One draw in eight gives 64 to 575 copies; otherwise 2 to 17.
        const std::size_t times = below(8) == 0 ? 64 + below(512) : 2 + below(16);
        data.insert(characterPosition(data), piece.repeated(qsizetype(times)));
        break;
    }
    case 9: {  // copy a range of this input elsewhere in it
        if (size == 0) break;
        const qsizetype from = characterPosition(data);
        if (from >= size) break;
        const QByteArray piece = data.mid(from, characterRange(data, from, 64));
        data.insert(characterPosition(data), piece);
        break;
    }
    case 10: {  // splice: the start of this input, the end of another
        if (pool.empty()) break;
        const QByteArray& other = pool[below(pool.size())];
        const qsizetype cut = characterPosition(data);
        const qsizetype from = characterPosition(other);
        // Either cut may fall at an end, so the result can be the whole of this input or only the
        // other input's tail.
        data = data.left(cut) + other.mid(from);
        break;
    }
    case 11: {  // repeat or drop one line
        // Empty data splits into one empty line; the chosen line is either kept 2 to 9 times or
        // dropped.
        const QList<QByteArray> lines = data.split('\n');
        const qsizetype chosen = qsizetype(below(std::size_t(lines.size())));
        QList<QByteArray> changed;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i != chosen) {
                changed.append(lines[i]);
                continue;
            }
            if (below(2) == 0) {
                for (std::size_t n = 2 + below(8); n > 0; --n) changed.append(lines[i]);
            }
        }
        data = changed.join('\n');
        break;
    }
    case 12: {  // swap two lines
        QList<QByteArray> lines = data.split('\n');
        if (lines.size() < 2) break;
        // Both indices can be the same, which leaves the data unchanged.
        lines.swapItemsAt(qsizetype(below(std::size_t(lines.size()))), qsizetype(below(std::size_t(lines.size()))));
        data = lines.join('\n');
        break;
    }
    }
}

}  // namespace qoz::fuzz
