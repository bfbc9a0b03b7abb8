#include "language/memo.h"

#include <gtest/gtest.h>

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <tuple>

namespace qoz::testing {
namespace {

using language::TextMemo;

// Two kinds of entry; each remembers the text it was made from.
struct Upper {
    QString text;
};
struct Length {
    qsizetype length = 0;
};

// Counts how often each kind, variant and text was made.
struct Makes {
    std::map<std::tuple<int, int, QString>, int> counts;
    int& of(int kind, int variant, const QString& text) { return counts[{kind, variant, text}]; }
};

TEST(TextMemo, EntriesAreKeptByKindVariantAndText)
{
    TextMemo memo;
    Makes makes;
    auto upper = [&](const QString& text, int variant) {
        return memo.obtain<Upper>(
            text,
            [&](const QString& t) {
                ++makes.of(0, variant, t);
                return Upper{t.toUpper() + QString::number(variant)};
            },
            variant);
    };
    auto length = [&](const QString& text) {
        return memo.obtain<Length>(text, [&](const QString& t) {
            ++makes.of(1, 0, t);
            return Length{t.size()};
        });
    };
    // Each key is made once and then found as it was made, however many
    // other keys came in between (the table grows several times).
    constexpr int Count = 2000;
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < Count; ++i) {
            const QString text = QStringLiteral("x%1").arg(i);
            EXPECT_EQ(upper(text, 0)->text, text.toUpper() + u'0');
            EXPECT_EQ(upper(text, 1)->text, text.toUpper() + u'1');
            EXPECT_EQ(length(text)->length, text.size());
        }
    for (const auto& [key, count] : makes.counts) EXPECT_EQ(count, 1) << std::get<2>(key).toStdString();
    EXPECT_EQ(makes.counts.size(), size_t(3 * Count));
    EXPECT_EQ(memo.size(), size_t(3 * Count));
    // The same pointer comes back: a caller may keep it.
    EXPECT_EQ(upper(QStringLiteral("x7"), 0), upper(QStringLiteral("x7"), 0));
    EXPECT_NE(upper(QStringLiteral("x7"), 0), upper(QStringLiteral("x7"), 1));
}

TEST(TextMemo, AMakeThatFillsTheMemoAndAFullMemo)
{
    TextMemo memo;
    // Making an entry of one kind obtains entries of another kind, as a
    // parsed value parses its parts; the tables grow meanwhile.
    std::function<std::shared_ptr<const Length>(const QString&)> nested = [&](const QString& text) {
        return memo.obtain<Length>(text, [&](const QString& t) {
            if (t.size() > 1) nested(t.left(t.size() - 1));
            return Length{t.size()};
        });
    };
    const QString longest(300, u'a');
    EXPECT_EQ(nested(longest)->length, 300);
    EXPECT_EQ(memo.size(), size_t(300));
    for (qsizetype n = 1; n <= 300; ++n) EXPECT_EQ(nested(QString(n, u'a'))->length, n);

    // Past its limit the memo starts afresh and makes what it has lost again.
    const std::shared_ptr<const Length> kept = nested(longest);
    for (size_t i = 0; i < TextMemo::Limit; ++i)
        memo.obtain<Upper>(QString::number(i), [](const QString& t) { return Upper{t}; });
    EXPECT_LE(memo.size(), TextMemo::Limit);
    int made = 0;
    const std::shared_ptr<const Length> again = memo.obtain<Length>(longest, [&](const QString& t) {
        ++made;
        return Length{t.size()};
    });
    EXPECT_EQ(made, 1);
    EXPECT_EQ(again->length, 300);
    // What a caller kept stays valid after the memo dropped it.
    EXPECT_EQ(kept->length, 300);
    EXPECT_EQ(memo.obtain<Upper>(QStringLiteral("65535"), [](const QString&) { return Upper{}; })->text,
              QStringLiteral("65535"));
}

}  // namespace
}  // namespace qoz::testing
