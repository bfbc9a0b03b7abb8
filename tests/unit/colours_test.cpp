/*
 * Tests colour parsing and formatting, and the compiled-in resource tables behind them.
 * ParseColourText turns names, hex text, "#" decimals and palette numbers into a colour value, and
 * gives black for anything else. ColourToText writes six hex digits for an RGB colour and eight
 * for a system colour, and the two are checked to round trip. ParseColour first evaluates its
 * argument, so a variable that holds a colour name works. ResourceTable::get returns the table for
 * an id, and its exact-name lookups return the first line that matches.
 */
#include "test_platform.h"

#include "interpreter/colours.h"
#include "interpreter/variables.h"
#include "runtime/resource_table.h"

#include <gtest/gtest.h>

namespace qoz::testing {
namespace {

using interpreter::ColourToText;
using interpreter::ParseColourText;
using interpreter::RgbColour;
using interpreter::SystemColour;
using runtime::ResourceTable;

// Quotes the text so that an empty or blank-padded case is visible in a failure message.
std::string Show(const QString& text)
{
    return "\"" + text.toStdString() + "\"";
}

TEST(ColoursParseColourText, NamesNumbersAndHexForms)
{
    const struct {
        const char16_t* text;
        quint32 expected;
    } cases[] = {
        // Colour names, with the "色" and "いろ" fall-backs.
        {u"赤", RgbColour(255, 0, 0)},
        {u"赤色", RgbColour(255, 0, 0)},
        {u"あかいろ", RgbColour(255, 0, 0)},
        {u"水いろ", RgbColour(0, 255, 255)},
        {u"ネズミ", RgbColour(192, 192, 192)},
        {u"白", RgbColour(255, 255, 255)},
        // さくら stands twice; the palette entry comes first.
        {u"さくら", RgbColour(255, 0, 255)},
        // Table values in "&h" form are read in red-green-blue order.
        {u"オレンジ", RgbColour(255, 128, 0)},
        {u"オレンジ色", RgbColour(255, 128, 0)},
        {u"森", RgbColour(0, 128, 64)},
        {u"ライム", RgbColour(0xD7, 0xFF, 0x44)},
        // Names of system colours.
        {u"標準", SystemColour(15)},
        {u"標準のウィンドウ色", SystemColour(15)},
        {u"選択の色", SystemColour(13)},
        // Hexadecimal text: six digits are red, green, blue; eight are the value.
        {u"&h0000FF", RgbColour(0, 0, 255)},
        {u"&H00ff00", RgbColour(0, 255, 0)},
        {u"&hFF", RgbColour(255, 0, 0)},
        {u"&h8000000F", SystemColour(15)},
        {u"&H8000000f", SystemColour(15)},
        {u"&h00FF0000", RgbColour(0, 0, 255)},
        // "#" and a decimal number is the value itself.
        {u"#255", RgbColour(255, 0, 0)},
        {u"#16777215", RgbColour(255, 255, 255)},
        {u"#abc", 0},
        // Numbers: the QB palette, then the numbered system colours.
        {u"12", RgbColour(255, 0, 0)},
        {u"１２", RgbColour(255, 0, 0)},
        {u"1", RgbColour(0, 0, 128)},
        {u"15", RgbColour(255, 255, 255)},
        {u"16", SystemColour(15)},
        {u"17", SystemColour(8)},
        {u"18", SystemColour(1)},
        {u"19", SystemColour(24)},
        {u"20", SystemColour(2)},
        {u"21", SystemColour(3)},
        {u"22", SystemColour(13)},
        // Everything else is black.
        {u"23", 0},
        {u"-1", 0},
        {u"255", 0},
        {u"ふしぎな色", 0},
        {u"", 0},
    };
    for (const auto& c : cases) {
        // Converted from UTF-16 so that full-width digits and kana reach the parser as written.
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(ParseColourText(text), c.expected) << Show(text);
    }
}

TEST(ColoursColourToText, RgbAndSystemColours)
{
    const struct {
        quint32 colour;
        const char* expected;
    } cases[] = {
        {RgbColour(255, 0, 0), "&hFF0000"},
        {RgbColour(0, 0, 255), "&h0000FF"},
        {RgbColour(1, 0x2B, 0xC0), "&h012BC0"},
        {0, "&h000000"},
        {SystemColour(15), "&h8000000F"},
        {SystemColour(1), "&h80000001"},
    };
    // The text form is checked first; then each colour goes through ColourToText and back, which
    // catches a writer and a reader that disagree on byte order.
    for (const auto& c : cases) EXPECT_EQ(ColourToText(c.colour), QString::fromLatin1(c.expected)) << c.colour;

    // What ColourToText writes, ParseColourText reads back.
    for (quint32 colour :
         {RgbColour(255, 128, 0), RgbColour(0x12, 0x34, 0x56), RgbColour(0, 0, 1), SystemColour(24), SystemColour(13)})
        EXPECT_EQ(ParseColourText(ColourToText(colour)), colour) << ColourToText(colour).toStdString();
}

TEST(ColoursParseColour, EvaluatesTheTextFirst)
{
    TestEngine t;
    interpreter::HandlerContext& context = t.engine->context();
    // The variable holds the colour's name, not its value, so ParseColour must resolve 好きな色 to
    // オレンジ before it looks the name up.
    interpreter::AssignVariable(context, QStringLiteral("好きな色"), QStringLiteral("オレンジ"));
    EXPECT_EQ(interpreter::ParseColour(context, QStringLiteral("好きな色")), RgbColour(255, 128, 0));
    // A quoted literal is taken as the name itself, and quoted hex text still gives a system
    // colour.
    EXPECT_EQ(interpreter::ParseColour(context, QStringLiteral("「赤」")), RgbColour(255, 0, 0));
    EXPECT_EQ(interpreter::ParseColour(context, QStringLiteral("「&h8000000F」")), SystemColour(15));
}

TEST(ResourceTableLookup, ExactNameFirstLineWins)
{
    // Table 206 is the colour table; lookup returns its values as text, here palette numbers.
    const ResourceTable& colours = ResourceTable::get(206);
    EXPECT_EQ(colours.lookup(QStringLiteral("さくら")), QStringLiteral("13"));
    EXPECT_EQ(colours.lookup(QStringLiteral("赤")), QStringLiteral("12"));
    // No fall-backs, no prefixes, no case folding in the table itself.
    EXPECT_EQ(colours.lookup(QStringLiteral("赤色")), QString());
    // Even the first character of a real name finds nothing, and an empty QString is the not-found
    // result.
    EXPECT_EQ(colours.lookup(QStringLiteral("あ")), QString());
    // Table 205 shows that matching is case-sensitive: OK is found and ok is not.
    EXPECT_EQ(ResourceTable::get(205).lookup(QStringLiteral("OK")), QStringLiteral("1"));
    EXPECT_EQ(ResourceTable::get(205).lookup(QStringLiteral("ok")), QString());
    // Values are kept as written, trailing blanks included.
    EXPECT_EQ(ResourceTable::get(202).lookup(QStringLiteral("LHA非表示")), QStringLiteral("-n1 "));
    EXPECT_EQ(ResourceTable::get(203).lookup(QStringLiteral("メモ帳")), QStringLiteral("notepad.exe"));
    EXPECT_EQ(ResourceTable::get(211).lookup(QStringLiteral("QozControl")), QStringLiteral("qozctl.ocx"));
    EXPECT_EQ(ResourceTable::get(105).lookup(QStringLiteral("空き容量")), QStringLiteral("FreeSpace"));
}

TEST(ResourceTableLookup, NumbersAndAbsentNames)
{
    const struct {
        int id;
        const char16_t* name;
        double expected;
    } cases[] = {
        {104, u"ファ", 5},
        {104, u"シ", 11},
        {104, u"ド", 0},
        {104, u"ド#", -1},
        {206, u"黒", 0},
        {206, u"ライム", 0xD7FF44},
        {206, u"肌", 0xFFD8B5},
        {207, u"２重の四角形", 4},
        {210, u"読み取り専用無効", -32768},
        {209, u"共通フォントのみ", 98307},
        {204, u"アーカイブ", 32},
        {206, u"ないもの", -1},
        {999, u"赤", -1},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromUtf16(c.name);
        // lookupNumber converts the stored text to a number, so hex entries such as ライム come back
        // as their integer; a missing name and an unknown table id both give -1.
        EXPECT_EQ(ResourceTable::get(c.id).lookupNumber(name), c.expected) << c.id << " " << Show(name);
    }
    // An unknown id is not an error: get still returns a table, and its text lookup is empty.
    EXPECT_EQ(ResourceTable::get(999).lookup(QStringLiteral("赤")), QString());
}

TEST(ResourceTableLookup, EveryTableIsCompiledIn)
{
    // Each listed id must have at least one entry, so a table left out of the build fails here by
    // its id.
    for (int id : {104, 105, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211})
        EXPECT_FALSE(ResourceTable::get(id).entries().isEmpty()) << id;
    const auto& colours = ResourceTable::get(206).entries();
    // The exact count and the first and last pairs pin the colour table's order, which matters
    // because the first matching line wins.
    ASSERT_EQ(colours.size(), 56);
    EXPECT_EQ(colours.first(), qMakePair(QStringLiteral("黒"), QStringLiteral("0")));
    EXPECT_EQ(colours.last(), qMakePair(QStringLiteral("若葉"), QStringLiteral("&h9ae800")));
}

}  // namespace
}  // namespace qoz::testing
