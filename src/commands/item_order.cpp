#include "commands/item_order.h"

#include "language/date_parsing.h"
#include "language/number_text.h"
#include "language/text_helpers.h"

#include <QRandomGenerator>

#include <algorithm>
#include <numeric>

namespace qoz::commands {

namespace {

std::vector<qsizetype> identity(qsizetype count)
{
    std::vector<qsizetype> positions(size_t(std::max<qsizetype>(count, 0)));
    std::iota(positions.begin(), positions.end(), qsizetype(0));
    return positions;
}

// A key read as a number or a date; a key that is neither has no value.
struct Valued {
    bool valid = false;
    double value = 0;
};

// The valued keys in order of their values, then the others as they stood.
std::vector<qsizetype> valueOrder(const std::vector<Valued>& values, bool descending)
{
    std::vector<qsizetype> positions = identity(qsizetype(values.size()));
    std::stable_sort(positions.begin(), positions.end(), [&](qsizetype a, qsizetype b) {
        const Valued& x = values[size_t(a)];
        const Valued& y = values[size_t(b)];
        if (x.valid != y.valid) return x.valid;
        if (!x.valid) return false;
        return descending ? x.value > y.value : x.value < y.value;
    });
    return positions;
}

}  // namespace

ItemOrder OrderOfWord(const QString& word)
{
    const QString w = language::trimSpaces(word);
    if (w == u"ランダム" || w == u"適当") return ItemOrder::Random;
    if (w == u"日付順") return ItemOrder::Dates;
    if (w == u"小さい順") return ItemOrder::SmallestFirst;
    if (w == u"大きい順") return ItemOrder::LargestFirst;
    if (w == u"逆") return ItemOrder::Reversed;
    if (w == u"降順") return ItemOrder::NamesDescending;
    if (w == u"名前順") return ItemOrder::Names;
    if (w == u"漢字順") return ItemOrder::Readings;
    return ItemOrder::Unchanged;
}

std::vector<qsizetype> NameOrder(const std::vector<QString>& keys, bool descending)
{
    std::vector<qsizetype> positions = identity(qsizetype(keys.size()));
    std::stable_sort(positions.begin(), positions.end(), [&](qsizetype a, qsizetype b) {
        const QString& x = keys[size_t(a)];
        const QString& y = keys[size_t(b)];
        return descending ? y < x : x < y;
    });
    return positions;
}

std::vector<qsizetype> NumberOrder(const std::vector<QString>& keys, bool descending)
{
    std::vector<Valued> values(keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
        if (language::IsNumericText(keys[i])) values[i] = {true, language::TextToNumber(keys[i])};
    return valueOrder(values, descending);
}

std::vector<qsizetype> DateOrder(const std::vector<QString>& keys, int currentYear)
{
    std::vector<Valued> values(keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
        if (const auto date = language::ParseDateTime(keys[i], currentYear))
            values[i] = {true, double(date->toMSecsSinceEpoch())};
    return valueOrder(values, false);
}

std::vector<qsizetype> KeptOrder(qsizetype count)
{
    return identity(count);
}

std::vector<qsizetype> ReversedOrder(qsizetype count)
{
    std::vector<qsizetype> positions = identity(count);
    std::reverse(positions.begin(), positions.end());
    return positions;
}

std::vector<qsizetype> RandomOrder(qsizetype count, QRandomGenerator& random)
{
    std::vector<qsizetype> positions = identity(count);
    for (qsizetype last = count - 1; last > 0; --last) {
        const auto other = qsizetype(random.bounded(quint64(last) + 1));
        std::swap(positions[size_t(last)], positions[size_t(other)]);
    }
    return positions;
}

}  // namespace qoz::commands
