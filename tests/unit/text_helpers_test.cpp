#include <gtest/gtest.h>

#include "language/bracket_index.h"
#include "language/text_helpers.h"

#include <QString>

#include <ostream>
#include <random>

// Readable failure output for texts.
static void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

using namespace qoz::language;

struct InsideCase {
    const char16_t* text;
    int position;
    const char16_t* openers;
    const char16_t* closers;
    bool inside;
};

TEST(TextHelpersIsInsideBrackets, PositionsAgainstBalancedAndUnbalancedPairs)
{
    const InsideCase cases[] = {
        // 「 a 」 b
        {u"「a」b", 2, u"「", u"」", true},
        {u"「a」b", 1, u"「", u"」", true},   // the opener itself
        {u"「a」b", 3, u"「", u"」", false},  // the closer balances the prefix
        {u"「a」b", 4, u"「", u"」", false},
        {u"「a」b", 0, u"「", u"」", false},  // position 0 is never inside
        {u"「a」「b」", 5, u"「", u"」", true},
        {u"「a」「b」", 4, u"「", u"」", true},
        {u"「a」「b」", 3, u"「", u"」", false},
        // A pair that is unbalanced over the whole text never makes a position inside.
        {u"「a", 2, u"「", u"」", false},
        {u"「「a」", 3, u"「", u"」", false},
        // Pairs are tried one by one; an absent or unbalanced pair does not hide another.
        {u"「a」", 2, u"（「", u"）」", true},
        {u"（「a」", 3, u"（「", u"）」", true},
        {u"（a「b」）", 2, u"（「", u"）」", true},
        // Only the given pairs count.
        {u"(a)", 2, u"（「", u"）」", false},
        {u"(a)", 2, u"（(", u"）)", true},
    };
    for (const InsideCase& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(IsInsideBrackets(text, c.position, QString::fromUtf16(c.openers), QString::fromUtf16(c.closers)),
                  c.inside)
            << QString::fromUtf16(c.text).toStdString() << " at " << c.position;
    }
}

struct FindCase {
    const char16_t* text;
    const char16_t* find;
    int start;
    int expected;
};

TEST(TextHelpersFindOutsideBrackets, SkipsOnlyFullWidthParenthesesAndQuotes)
{
    const FindCase cases[] = {
        {u"「a,b」,c", u",", 0, 6},
        {u"（a,b）,c", u",", 0, 6},
        {u"(a,b),c", u",", 0, 3},    // half-width parentheses do not protect
        {u"［a,b］,c", u",", 0, 3},  // nor do square brackets
        {u"「a,b", u",", 0, 3},      // an unbalanced quote protects nothing
        {u"「a,b」", u",", 0, 0},
        {u"「ab」ab", u"ab", 0, 5},
        {u"abc", u"x", 0, 0},
        {u"abc", u"", 0, 0},
        // The search starts after position `start`.
        {u"a,b,c", u",", 1, 2},
        {u"a,b,c", u",", 2, 4},
        {u"a,b,c", u",", 4, 0},
    };
    for (const FindCase& c : cases) {
        EXPECT_EQ(FindOutsideBrackets(QString::fromUtf16(c.text), QString::fromUtf16(c.find), c.start), c.expected)
            << QString::fromUtf16(c.text).toStdString() << " from " << c.start;
    }
}

TEST(TextHelpersFindLastOutsideBrackets, SkipsAllFourPairsAndHonoursStart)
{
    const FindCase cases[] = {
        {u"aを「bを」", u"を", -1, 2},
        {u"Xを(を)［を］（を）「を」", u"を", -1, 2},
        {u"(を)［を］（を）「を」", u"を", -1, 0},
        {u"「a」を「b」を表示", u"を", -1, 8},
        {u"「aを", u"を", -1, 3},  // an unbalanced quote protects nothing
        {u"abc", u"を", -1, 0},
        {u"", u"を", -1, 0},
        // At or before position `start`.
        {u"aをbを", u"を", 3, 2},
        {u"aをbを", u"を", 4, 4},
        {u"をa", u"を", 1, 1},
        {u"aをbを", u"を", 1, 0},
        // A hit inside brackets makes the search go on before it, still honouring start.
        {u"Aを「を」を", u"を", 5, 2},
    };
    for (const FindCase& c : cases) {
        EXPECT_EQ(FindLastOutsideBrackets(QString::fromUtf16(c.text), QString::fromUtf16(c.find), c.start), c.expected)
            << QString::fromUtf16(c.text).toStdString() << " up to " << c.start;
    }
}

// The index answers of any part of a text what IsInsideBrackets answers of
// that part on its own, for any set of pairs, and its search finds the first
// character that the answers leave outside. Texts with many "＆" deep inside
// brackets make the search look positions up instead of testing them.
TEST(TextHelpersBracketIndex, AgreesWithIsInsideBracketsOnEveryPart)
{
    const QString openers = QStringLiteral("（(「");
    const QString closers = QStringLiteral("）)」");
    const QString alphabet = QStringLiteral("（）()「」＆＆＆+a");
    const QString targets = QStringLiteral("＆+");
    std::mt19937 random(20240611);
    auto below = [&random](qsizetype n) { return qsizetype(random() % quint32(n)); };
    for (int round = 0; round < 400; ++round) {
        QString text;
        const qsizetype length = below(round % 4 == 0 ? 150 : 30);
        for (qsizetype i = 0; i < length; ++i) text += alphabet[below(alphabet.size())];
        BracketIndex index(text, openers, closers);
        for (int query = 0; query < 30; ++query) {
            qsizetype begin = below(text.size() + 1);
            qsizetype end = below(text.size() + 1);
            if (begin > end) std::swap(begin, end);
            const unsigned pairs = unsigned(below(8));
            QString partOpeners;
            QString partClosers;
            for (int p = 0; p < 3; ++p)
                if (pairs & (1u << p)) {
                    partOpeners += openers[p];
                    partClosers += closers[p];
                }
            const QString part = text.mid(begin, end - begin);
            const std::string where = part.toStdString() + " pairs " + std::to_string(pairs);
            auto insidePart = [&](qsizetype at) {
                return IsInsideBrackets(part, int(at - begin) + 1, partOpeners, partClosers);
            };
            for (qsizetype at = begin; at < end; ++at)
                ASSERT_EQ(index.inside(begin, end, at, pairs), insidePart(at)) << where << " at " << at - begin;
            qsizetype from = begin + below(end - begin + 1);
            qsizetype to = begin + below(end - begin + 1);
            if (from > to) std::swap(from, to);
            qsizetype expected = -1;
            for (qsizetype at = from; at < to && expected < 0; ++at)
                if (targets.contains(text[at]) && !insidePart(at)) expected = at;
            ASSERT_EQ(index.findOutside(targets, begin, end, from, to, pairs), expected)
                << where << " from " << from - begin << " to " << to - begin;
        }
    }
}

TEST(TextHelpersStripDelimiters, RemovesOnlyAMatchingOuterPair)
{
    EXPECT_EQ(StripDelimiters(QStringLiteral("（a,b）"), u"（", u"）"), QStringLiteral("a,b"));
    EXPECT_EQ(StripDelimiters(QStringLiteral("「」"), u"「", u"」"), QString());
    EXPECT_EQ(StripDelimiters(QStringLiteral("<<a>>"), u"<<", u">>"), QStringLiteral("a"));
    // Only the outermost pair goes.
    EXPECT_EQ(StripDelimiters(QStringLiteral("「「a」」"), u"「", u"」"), QStringLiteral("「a」"));
    // Either end missing: unchanged.
    EXPECT_EQ(StripDelimiters(QStringLiteral("（a,b"), u"（", u"）"), QStringLiteral("（a,b"));
    EXPECT_EQ(StripDelimiters(QStringLiteral("a,b）"), u"（", u"）"), QStringLiteral("a,b）"));
    EXPECT_EQ(StripDelimiters(QStringLiteral(" （a）"), u"（", u"）"), QStringLiteral(" （a）"));
    EXPECT_EQ(StripDelimiters(QStringLiteral("（"), u"（", u"）"), QStringLiteral("（"));
}

TEST(TextHelpersFoldListSeparators, FullWidthCommasBecomeHalfWidth)
{
    EXPECT_EQ(FoldListSeparators(QStringLiteral("a、b，c,d")), QStringLiteral("a,b,c,d"));
    // Everywhere, also inside quotes; other punctuation stays.
    EXPECT_EQ(FoldListSeparators(QStringLiteral("「x、y」。・")), QStringLiteral("「x,y」。・"));
}

TEST(TextHelpersCountOccurrences, CountsOverlappingHits)
{
    EXPECT_EQ(CountOccurrences(u"aaa", u"aa"), 2);
    EXPECT_EQ(CountOccurrences(u"aaaa", u"aa"), 3);
    EXPECT_EQ(CountOccurrences(u"あいあい", u"あい"), 2);
    EXPECT_EQ(CountOccurrences(u"abc", u"x"), 0);
    EXPECT_EQ(CountOccurrences(u"", u"a"), 0);
    EXPECT_EQ(CountOccurrences(u"abc", u""), 0);
}

TEST(TextHelpersNextListSeparator, FindsAnySeparatorOutsideFullWidthParenthesesAndQuotes)
{
    const FindCase cases[] = {
        {u"a,b", nullptr, 0, 2},
        {u"a、b", nullptr, 0, 2},
        {u"a，b", nullptr, 0, 2},
        {u"（a,b）,c", nullptr, 0, 6},
        {u"「a、b」，c", nullptr, 0, 6},
        {u"(a,b)", nullptr, 0, 3},  // half-width parentheses do not protect a comma
        {u"「a,b", nullptr, 0, 3},  // nor does an unbalanced quote
        {u"abc", nullptr, 0, 0},
        {u"", nullptr, 0, 0},
        // After position `start`.
        {u"a,b、c", nullptr, 2, 4},
        {u"a,b、c", nullptr, 4, 0},
    };
    for (const FindCase& c : cases) {
        EXPECT_EQ(NextListSeparator(QString::fromUtf16(c.text), c.start), c.expected)
            << QString::fromUtf16(c.text).toStdString() << " from " << c.start;
    }
}

TEST(TextHelpersTrimSpaces, RemovesHalfAndFullWidthSpacesAtBothEndsOnly)
{
    EXPECT_EQ(trimSpaces(u"　 a　b 　"), QStringLiteral("a　b"));
    EXPECT_EQ(trimSpaces(u"　 　"), QString());
    EXPECT_EQ(trimSpaces(u""), QString());
    // Tabs and line breaks are not spaces here.
    EXPECT_EQ(trimSpaces(u"\ta\t"), QStringLiteral("\ta\t"));
    EXPECT_EQ(trimSpaces(u" a\r\n"), QStringLiteral("a\r\n"));
}

}  // namespace
