#include "text/text_codecs.h"

#include "private_user_folders.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace qoz::text {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::bytes;

QString text(const char16_t* units)
{
    return QString::fromUtf16(units);
}

// A text and what each encoding gives back after a round trip. EUC-JP and
// ISO-2022-JP have no code for characters outside the basic plane;
// ISO-2022-JP carries half-width katakana only widened.
struct RoundTrip {
    const char16_t* text;
    const char16_t* euc;
    const char16_t* jis;
    const char16_t* utf8;
};

TEST(TextCodecs, RoundTripsOfEveryEncoding)
{
    const RoundTrip cases[] = {
        {u"ひらがなカタカナ", u"ひらがなカタカナ", u"ひらがなカタカナ", u"ひらがなカタカナ"},
        {u"漢字と記号①～", u"漢字と記号①～", u"漢字と記号①～", u"漢字と記号①～"},
        {u"髙﨑纊", u"髙﨑纊", u"髙﨑纊", u"髙﨑纊"},
        {u"ｱｲｳｶﾞﾊﾟ", u"ｱｲｳｶﾞﾊﾟ", u"アイウガパ", u"ｱｲｳｶﾞﾊﾟ"},
        {u"a😀b", u"a?b", u"a?b", u"a😀b"},
        {u"一行目\r\n二行目\r\n", u"一行目\r\n二行目\r\n", u"一行目\r\n二行目\r\n", u"一行目\r\n二行目\r\n"},
        {u"abc\\~", u"abc\\~", u"abc\\~", u"abc\\~"},
    };
    for (const RoundTrip& c : cases) {
        const QString original = text(c.text);
        const std::string name = original.toStdString();
        EXPECT_EQ(decodeEucJp(encodeEucJp(original)), text(c.euc)) << name;
        EXPECT_EQ(decodeIso2022Jp(encodeIso2022Jp(original)), text(c.jis)) << name;
        EXPECT_EQ(decodeUtf8(encodeUtf8(original)), text(c.utf8)) << name;
        // The byte-carrying texts of 変換 keep every byte, odd counts too.
        EXPECT_EQ(byteTextToBytes(bytesToByteText(encodeEucJp(original))), encodeEucJp(original)) << name;
        EXPECT_EQ(charactersToBytes(bytesToCharacters(encodeIso2022Jp(original))), encodeIso2022Jp(original)) << name;
        EXPECT_EQ(decodeBase64(encodeBase64Lines(encodeUtf8(original))), encodeUtf8(original)) << name;
    }
}

// The bytes below are written from the encodings' definitions: あ is JIS
// row 0x24 cell 0x22, ア row 0x25 cell 0x22, ン row 0x25 cell 0x73; 髙 is
// the IBM extension that eucJP-ms places at 0x8F 0xF4 0xFB and whose
// NEC-selected code page 932 code 0xEEE0 is JIS row 0x7C cell 0x62.
TEST(TextCodecs, KnownEncodings)
{
    EXPECT_EQ(encodeEucJp(u"あa"_s), bytes({0xA4, 0xA2, 'a'}));
    EXPECT_EQ(encodeEucJp(u"ｱ"_s), bytes({0x8E, 0xB1}));
    EXPECT_EQ(encodeEucJp(u"髙"_s), bytes({0x8F, 0xF4, 0xFB}));
    EXPECT_EQ(encodeEucJp(u"①"_s), bytes({0xAD, 0xA1}));

    EXPECT_EQ(encodeIso2022Jp(u"あいa"_s), bytes({0x1B, '$', 'B', 0x24, 0x22, 0x24, 0x24, 0x1B, '(', 'B', 'a'}));
    EXPECT_EQ(encodeIso2022Jp(u"ン"_s), bytes({0x1B, '$', 'B', 0x25, 0x73, 0x1B, '(', 'B'}));
    EXPECT_EQ(encodeIso2022Jp(u"ｱ"_s), bytes({0x1B, '$', 'B', 0x25, 0x22, 0x1B, '(', 'B'}));
    EXPECT_EQ(encodeIso2022Jp(u"髙"_s), bytes({0x1B, '$', 'B', 0x7C, 0x62, 0x1B, '(', 'B'}));

    EXPECT_EQ(encodeUtf8(u"aあ😀"_s), bytes({'a', 0xE3, 0x81, 0x82, 0xF0, 0x9F, 0x98, 0x80}));

    EXPECT_EQ(bytesToByteText(bytes({0xA4, 0xA2, 0x41})), u"\uA2A4A"_s);
}

TEST(TextCodecs, EucJpReadsSingleShiftsAndKeepsLineEnds)
{
    EXPECT_EQ(decodeEucJp(bytes({0x8E, 0xB1, 0x8E, 0xDD})), u"ｱﾝ"_s);
    EXPECT_EQ(decodeEucJp(bytes({0x8F, 0xF4, 0xFB, 0x8F, 0xF4, 0xBD, 0x8F, 0xD4, 0xE3})), u"髙﨑纊"_s);
    // Only a lone line feed gains a carriage return.
    EXPECT_EQ(decodeEucJp("a\nb\r\nc\r"), u"a\r\nb\r\nc\r"_s);
    // A zero byte ends the text; a lead byte without its trail is replaced.
    EXPECT_EQ(decodeEucJp(bytes({'a', 0, 'b'})), u"a"_s);
    EXPECT_EQ(decodeEucJp(bytes({'a', 0xA4})), u"a\uFFFD"_s);
    EXPECT_EQ(decodeEucJp(bytes({0xA4, 'x', 0xA4, 0xA2})), u"\uFFFDxあ"_s);
}

TEST(TextCodecs, Iso2022JpReadsOddRowsAndModes)
{
    // Odd rows: cell 0x5F is trail byte 0x7E, cell 0x60 lies past the
    // skipped 0x7F at 0x80.
    EXPECT_EQ(decodeIso2022Jp(bytes({0x1B, '$', 'B', 0x25, 0x73, 0x25, 0x72, 0x25, 0x5F, 0x25, 0x60})), u"ンヲミム"_s);
    EXPECT_EQ(decodeIso2022Jp(bytes({0x1B, '$', 'B', 0x24, 0x22, 0x1B, '(', 'B', 'a', '\n'})), u"あa\r\n"_s);
    EXPECT_EQ(decodeIso2022Jp(bytes({'x', '\r', '\n', 0x1B, '(', 'I', 0x31, 0x1B, '(', 'B', 'y'})), u"x\r\nｱy"_s);
    // A pair cut short, and a row outside the JIS rows.
    EXPECT_EQ(decodeIso2022Jp(bytes({0x1B, '$', 'B', 0x24})), u"\uFFFD"_s);
    EXPECT_EQ(decodeIso2022Jp(bytes({0x1B, '$', 'B', 0x7F, 0x21})), u"\uFFFD"_s);
}

TEST(TextCodecs, Utf8DropsOnlyTheBytesItCannotRead)
{
    struct Case {
        QByteArray bytes;
        const char16_t* text;
    };
    const Case cases[] = {
        {bytes({'a', 0xFF, 'b'}), u"ab"},
        {bytes({'a', 0x80, 'b'}), u"ab"},                     // stray continuation byte
        {bytes({0xC0, 0xAF, 'x'}), u"x"},                     // overlong "/"
        {bytes({0xE3, 0x81, 'x'}), u"x"},                     // cut short
        {bytes({0xED, 0xA0, 0x80}), u""},                     // a surrogate half
        {bytes({0xF0, 0x9F, 0x98, 0x80, 0xF0, 0x9F}), u"😀"},  // four bytes, then a cut
        {bytes({0xF4, 0x90, 0x80, 0x80, 'z'}), u"z"},         // beyond U+10FFFF
        {bytes({0xC3, 0xA9, 0xE3, 0x81, 0x82}), u"éあ"},
    };
    for (const Case& c : cases) EXPECT_EQ(decodeUtf8(c.bytes), text(c.text)) << c.bytes.toHex().toStdString();
    EXPECT_EQ(decodeUtf8(bytes({'a', 0xFF}), u"?"_s), u"a?"_s);
}

TEST(TextCodecs, Base64LinesAndLenientReading)
{
    EXPECT_EQ(encodeBase64Lines("Man"), u"TWFu"_s);
    EXPECT_EQ(encodeBase64Lines("M"), u"TQ=="_s);
    const QStringList lines = encodeBase64Lines(QByteArray(100, 'x')).split(u"\r\n"_s);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].size(), 72);
    EXPECT_EQ(lines[1].size(), 64);
    EXPECT_EQ(encodeBase64Lines(QByteArray(54, 'x')).size(), 72);  // exactly one line, no break after it

    EXPECT_EQ(decodeBase64(u"TW\r\nF u"_s), QByteArray("Man"));
    EXPECT_EQ(decodeBase64(u"TQ==TWFu"_s), QByteArray("M"));  // reading ends at "="
    EXPECT_EQ(decodeBase64(u"TWE"_s), QByteArray("Ma"));      // unpadded tail
    int breaths = 0;
    decodeBase64(QString(200000, u'A'), [&breaths] { ++breaths; });
    EXPECT_EQ(breaths, 3);
}

TEST(TextCodecs, UrlForm)
{
    EXPECT_EQ(urlEncodeBytes("a b"), u"a+b"_s);
    EXPECT_EQ(urlEncodeBytes("1/2"), u"1%2F2"_s);
    EXPECT_EQ(urlEncodeBytes("@Z[az09*-._~"), u"@Z%5Baz09*-._%7E"_s);
    // The byte after a high byte is escaped whatever it is.
    EXPECT_EQ(urlEncodeBytes(bytes({0x82, 'A', 'A'})), u"%82%41A"_s);
}

}  // namespace
}  // namespace qoz::text
