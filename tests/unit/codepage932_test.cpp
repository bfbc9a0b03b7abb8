/*
 * Tests the code page 932 converters and the program-text decoder: Japanese text must survive a
 * round trip, characters with no encoding and broken byte sequences are each replaced by a single
 * character, and loaded program bytes are read as UTF-8 or code page 932 with every line end
 * turned into CR LF.
 */
#include "container/program_file.h"
#include "text/codepage932.h"

#include <gtest/gtest.h>

namespace qoz::testing {
namespace {

TEST(CodePage932, RoundTripsJapaneseAndKeepsBackslashAndTilde)
{
    // Backslash and tilde must stay as themselves in both directions, so the encoded bytes are
    // checked to contain that pair unchanged.
    const QString text = QStringLiteral("「表示」\\~ｱｲｳ①髙");
    const QByteArray bytes = text::toCodePage932(text);
    EXPECT_EQ(bytes.left(2), QByteArray("\x81\x75"));
    EXPECT_TRUE(bytes.contains("\\~"));
    EXPECT_EQ(text::fromCodePage932(bytes), text);
}

TEST(CodePage932, UnencodableBecomesQuestionMarkAndBadBytesAreReplaced)
{
    EXPECT_EQ(text::toCodePage932(QStringLiteral("a😀b€")), QByteArray("a?b?"));
    // A lead byte with nothing after it decodes to one replacement character rather than being
    // dropped.
    EXPECT_EQ(text::fromCodePage932(QByteArray("a\x81")), QStringLiteral("a\uFFFD"));
    EXPECT_EQ(text::fromCodePage932(QByteArray("\xA0xy")), QStringLiteral("\uFFFDxy"));
}

TEST(ProgramText, DecodesUtf8OrCodePage932AndNormalisesLineEnds)
{
    const struct {
        QByteArray bytes;
        QString text;
    } cases[] = {
        {QByteArray("a\r\nb\nc\rd"), QStringLiteral("a\r\nb\r\nc\r\nd")},
        {QByteArray("\xEF\xBB\xBF\xE8\xA1\xA8\xE7\xA4\xBA\n"), QStringLiteral("表示\r\n")},
        {QByteArray("\x95\x5C\x8E\xA6\r\n"), QStringLiteral("表示\r\n")},  // 0x5C inside a character
        {QByteArray("\r\n\r\n"), QStringLiteral("\r\n\r\n")},
        {QByteArray("\xC0\xAF"), QStringLiteral("ﾀｯ")},  // overlong UTF-8 is no UTF-8
        {QByteArray("\x81\x20ok"), QStringLiteral("\uFFFD ok")},
    };
    // On failure the bytes are shown in hex, since raw bytes may not print.
    for (const auto& c : cases)
        EXPECT_EQ(container::decodeProgramText(c.bytes), c.text) << c.bytes.toHex().toStdString();
}

}  // namespace
}  // namespace qoz::testing
