/*
 * Checks the dictionary-backed reading service on its own and through the ふりがな function. The
 * service gives katakana readings and passes spaces, Latin letters and digits through unchanged. A
 * service built on a nonexistent dictionary folder reports itself unavailable and refuses
 * readings. The interpreter function gives the same readings in hiragana and reports no errors.
 */
#include "test_platform.h"

#include "interpreter/value_resolver.h"
#include "platform/reading_service.h"

#include <gtest/gtest.h>

namespace qoz::testing {
namespace {

TEST(FuriganaReading, KatakanaReadingsKeepWhatHasNone)
{
    platform::ReadingService& service = platform::ReadingService::instance();
    // A missing dictionary fails this test rather than skipping it, and the message names the
    // package to install.
    ASSERT_TRUE(service.isAvailable()) << "the IPA dictionary (mecab-ipadic-utf8) is not installed";
    const struct {
        const char16_t* text;
        const char16_t* reading;
    } cases[] = {
        {u"東京", u"トウキョウ"},
        {u"漢字を読む", u"カンジヲヨム"},
        {u"カタカナ", u"カタカナ"},
        {u"ひらがな", u"ヒラガナ"},
        {u"日本 abc 123", u"ニッポン abc 123"},
        {u"  先頭", u"  セントウ"},
        {u"", u""},
    };
    for (const auto& c : cases) {
        QString reading;
        // Even the empty text must give true, with an empty reading.
        ASSERT_TRUE(service.reading(QString::fromUtf16(c.text), reading));
        EXPECT_EQ(reading, QString::fromUtf16(c.reading)) << QString::fromUtf16(c.text).toStdString();
    }
}

TEST(FuriganaReading, MissingDictionaryIsNoService)
{
    // Built on its own dictionary path rather than through instance(), so it does not touch the
    // shared service.
    platform::ReadingService missing(QStringLiteral("/nonexistent/ipadic-utf8"));
    EXPECT_FALSE(missing.isAvailable());
    // The reading starts non-empty; only the false return is checked, not what becomes of this
    // value.
    QString reading = QStringLiteral("old");
    EXPECT_FALSE(missing.reading(QStringLiteral("東京"), reading));
}

TEST(FuriganaReading, FunctionGivesTheReadingInHiragana)
{
    TestEngine t;
    const struct {
        const char16_t* value;
        const char16_t* reading;
    } cases[] = {
        {u"ふりがな（「漢字」）", u"かんじ"},
        {u"ふりがな（「カタカナ」）", u"かたかな"},
        {u"ふりがな（「日本 abc 123」）", u"にっぽん abc 123"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(interpreter::ResolveValue(t.engine->context(), QString::fromUtf16(c.value)),
                  QString::fromUtf16(c.reading))
            << QString::fromUtf16(c.value).toStdString();
    // Checked once after all cases, so an error from any of them fails the test.
    EXPECT_TRUE(t.platform.errors().isEmpty());
}

}  // namespace
}  // namespace qoz::testing
