/*
 * Checks Pattern, the language's regular expression: replacement references and their edge cases,
 * case-insensitive matching by default, and the error number given for a pattern that does not
 * compile.
 */
#include "language/pattern.h"

#include <gtest/gtest.h>

namespace qoz::testing {
namespace {

using language::Pattern;

// $`$'$&$$$ on abc matching b: $` gives a, $' gives c, $& gives b, $$ gives one dollar and the
// lone trailing $ stays, so b becomes acb$$ and the result is aacb$$c. With all set, a* on aaa
// gives --, one dash for aaa and one for the empty match at the end.
TEST(RegexAdapter, ReplacementReferences)
{
    const struct {
        const char16_t* text;
        const char16_t* pattern;
        const char16_t* replacement;
        bool all;
        const char16_t* expected;
    } cases[] = {
        {u"aXbxc", u"x", u"-", false, u"a-bxc"},
        {u"aXbxc", u"x", u"-", true, u"a-b-c"},
        {u"ab", u"(a)(b)", u"$2$1", false, u"ba"},
        {u"abcdefghijk", u"(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)", u"$11|$10|$1", false, u"k|j|a"},
        {u"ab", u"(a)(b)", u"$10", false, u"a0"},  // no group 10: group 1 and "0"
        {u"ab", u"(a)(b)", u"$3", false, u"$3"},
        {u"ab", u"(a)|(z)", u"[$2]", false, u"[]b"},  // a group outside the match is empty
        {u"abc", u"b", u"$`$'$&$$$", false, u"aacb$$c"},
        {u"aaa", u"a*", u"-", true, u"--"},
        {u"x\u3042y", u"\\u3042", u"!", false, u"x!y"},
        {u"a\\u3042", u"\\\\u3042", u"!", false, u"a!"},  // an escaped backslash is no \u
        {u"A\r\nB", u"A.B", u"-", false, u"A\r\nB"},      // "." stops at CR and LF
        {u"ab\r\n", u"b$", u"-", false, u"a-\r\n"},
    };
    for (const auto& c : cases) {
        const Pattern pattern(QString::fromUtf16(c.pattern));
        ASSERT_TRUE(pattern.isValid()) << QString::fromUtf16(c.pattern).toStdString();
        EXPECT_EQ(pattern.replace(QString::fromUtf16(c.text), QString::fromUtf16(c.replacement), c.all),
                  QString::fromUtf16(c.expected))
            << QString::fromUtf16(c.pattern).toStdString() << " -> " << QString::fromUtf16(c.replacement).toStdString();
    }
}

TEST(RegexAdapter, CaseAndSyntaxErrors)
{
    // Without a second argument matching ignores case; passing false makes abc no longer match
    // ABC.
    EXPECT_EQ(Pattern(QStringLiteral("abc")).replace(QStringLiteral("xABCx"), QStringLiteral("-"), false),
              QStringLiteral("x-x"));
    EXPECT_EQ(Pattern(QStringLiteral("abc"), false).replace(QStringLiteral("xABCx"), QStringLiteral("-"), false),
              QStringLiteral("xABCx"));
    for (const QString& bad :
         {QStringLiteral("("), QStringLiteral("[a"), QStringLiteral("a{2,1}"), QStringLiteral("*a")}) {
        const Pattern pattern(bad);
        EXPECT_FALSE(pattern.isValid()) << bad.toStdString();
        // Every pattern that fails to compile reports the same number, and a valid one reports 0.
        EXPECT_EQ(pattern.errorNumber(), language::PatternSyntaxErrorNumber);
    }
    EXPECT_EQ(Pattern(QStringLiteral("a")).errorNumber(), 0);
}

}  // namespace
}  // namespace qoz::testing
