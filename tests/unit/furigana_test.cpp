#include "test_platform.h"

#include "functions/furigana.h"
#include "interpreter/value_resolver.h"

#include <gtest/gtest.h>

namespace qoz::testing {
namespace {

TEST(FuriganaReading, HiraganaReadingsKeepWhatHasNone)
{
    functions::ReadingService& service = functions::ReadingService::instance();
    ASSERT_TRUE(service.isAvailable()) << "the IPA dictionary (mecab-ipadic-utf8) is not installed";
    const struct {
        const char16_t* text;
        const char16_t* reading;
    } cases[] = {
        {u"東京", u"とうきょう"},
        {u"漢字を読む", u"かんじをよむ"},
        {u"カタカナ", u"かたかな"},
        {u"ひらがな", u"ひらがな"},
        {u"日本 abc 123", u"にっぽん abc 123"},
        {u"  先頭", u"  せんとう"},
        {u"", u""},
    };
    for (const auto& c : cases) {
        QString reading;
        ASSERT_TRUE(service.reading(QString::fromUtf16(c.text), reading));
        EXPECT_EQ(reading, QString::fromUtf16(c.reading)) << QString::fromUtf16(c.text).toStdString();
    }
}

TEST(FuriganaReading, MissingDictionaryIsNoService)
{
    functions::ReadingService missing(QStringLiteral("/nonexistent/ipadic-utf8"));
    EXPECT_FALSE(missing.isAvailable());
    QString reading = QStringLiteral("old");
    EXPECT_FALSE(missing.reading(QStringLiteral("東京"), reading));
}

TEST(FuriganaReading, FunctionGivesTheReading)
{
    TestEngine t;
    EXPECT_EQ(interpreter::ResolveValue(t.engine->context(), QStringLiteral("ふりがな（「漢字」）")),
              QStringLiteral("かんじ"));
    EXPECT_TRUE(t.platform.errors().isEmpty());
}

}  // namespace
}  // namespace qoz::testing
