/*
 * Checks the string built-ins by evaluating each call as program text in a fresh TestEngine and
 * comparing its value. Each call must also report either no error or exactly one error with a
 * given number. Cases cover cutting, extracting, trimming, searching, counting, replacing, width
 * and kana conversion, code page 932 codes, splitting and joining, and pattern replacement, with
 * characters outside the basic plane counted as one.
 */
#include "test_platform.h"

#include "interpreter/value_resolver.h"

#include <gtest/gtest.h>

namespace qoz::testing {
namespace {

// One call of a function as a program writes it, the value it must give and
// the message it must report (0: none).
struct Case {
    const char16_t* text;
    const char16_t* value;
    // 0 means no error may be reported; any other value is the number the engine must hold after
    // exactly one report.
    int message = 0;
};

void expectCases(std::initializer_list<Case> cases)
{
    for (const Case& c : cases) {
        // A new engine per case keeps the reports of earlier cases out of the count.
        TestEngine t;
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(interpreter::ResolveValue(t.engine->context(), text), QString::fromUtf16(c.value))
            << text.toStdString();
        if (c.message == 0) {
            EXPECT_TRUE(t.platform.errors().isEmpty()) << text.toStdString();
        } else {
            EXPECT_EQ(t.platform.errors().size(), 1) << text.toStdString();
            EXPECT_EQ(t.engine->reports.errorState.number, c.message) << text.toStdString();
        }
    }
}

TEST(StringCut, LeftRightAndNegativeCounts)
{
    expectCases({
        {u"左（「あいう」,2）", u"あい"},
        {u"右（「あいう」,5）", u"あいう"},
        {u"右（「abcdef」,2）", u"ef"},
        {u"左（「abc」を2文字だけ）", u"ab"},
        {u"右（「abcdef」を3文字だけ）", u"def"},
        {u"左（「abc」,0）", u""},
        {u"左（「abcd」,2.5）", u"ab"},  // halves to even
        {u"左（「abc」,-1）", u"", 5},
        {u"右（「abc」,-2）", u"", 5},
    });
    // A second engine checks the report itself: a fixed message, then the negative value on its
    // own line, and the style bits of its box.
    TestEngine t;
    interpreter::ResolveValue(t.engine->context(), QStringLiteral("左（「abc」,-1）"));
    ASSERT_EQ(t.platform.errors().size(), 1);
    EXPECT_TRUE(t.platform.errors().first().startsWith(
        QStringLiteral("指定した数字がマイナスになっています。\r\n数字が正しいか確認して下さい。\r\n\r\n-1\r\n")));
    EXPECT_EQ(t.platform.boxes.first().style & 0x70, 48);
}

TEST(StringCut, MiddleAndLeftFromEnd)
{
    // Start and length count from 1; a length past the end stops there, and a start past the end
    // gives empty. A start of 0 or a negative length reports message 31, but leaving the start out
    // reports nothing. 後ろから左 drops the count from the end, so 2 of "abcdef" leaves "abcd", and a
    // text no longer than the count becomes empty.
    expectCases({
        {u"真ん中（「abcdef」,2,3）", u"bcd"},
        {u"真ん中（「abcdef」,3）", u"cdef"},
        {u"真ん中（「abcdef」を2から3文字だけ）", u"bcd"},
        {u"真ん中（「abcdef」を2から）", u"bcdef"},
        {u"真ん中（「abcdef」,5,9）", u"ef"},
        {u"真ん中（「abcdef」,7,2）", u""},
        {u"真ん中（「abcdef」,2,0）", u""},
        {u"真ん中（「abcdef」）", u""},  // no start at all: no message
        {u"真ん中（「abcdef」,0,2）", u"", 31},
        {u"真ん中（「abcdef」,2,-1）", u"", 31},
        {u"後ろから左（「abcdef」,2）", u"abcd"},
        {u"後ろから左（「abcdef」から2文字だけ）", u"abcd"},
        {u"後ろから左（「abc」,3）", u""},
        {u"後ろから左（「abc」,5）", u""},
    });
}

TEST(StringCut, CharactersOutsideTheBasicPlaneCountAsOneAndStayWhole)
{
    // 😀 is a surrogate pair: two UTF-16 units, one character.
    expectCases({
        {u"左（「😀😀」,1）", u"😀"},
        {u"左（「a😀b」,2）", u"a😀"},
        {u"右（「😀😀」,1）", u"😀"},
        {u"右（「a😀b」,2）", u"😀b"},
        {u"右（「😀b」,5）", u"😀b"},
        {u"真ん中（「😀a😀b」,2,2）", u"a😀"},
        {u"真ん中（「😀a😀b」,3）", u"😀b"},
        {u"真ん中（「😀😀」,3）", u""},
        {u"後ろから左（「a😀b」,1）", u"a😀"},
        {u"後ろから左（「😀😀」,1）", u"😀"},
        {u"後ろから左（「😀😀」,2）", u""},
    });
}

TEST(StringCut, ExtractItemAndLine)
{
    // 取り出せ takes the nth text between a start mark and the next end mark; a missing or unclosed
    // pair gives empty. 情報 splits on "," and "、" but not inside full-width parentheses. For 情報 and
    // 一行だけ, 0 or a position past the end gives empty.
    expectCases({
        {u"取り出せ（2,「a[b]c[d]e」,「[」,「]」）", u"d"},
        {u"取り出せ（3,「a[b]c[d]e」,「[」,「]」）", u""},
        {u"取り出せ（1番目「a[b]c」を「[」から「]」まで）", u"b"},
        {u"取り出せ（1,「<b>太</b>」,「<b>」,「</b>」）", u"太"},
        // Marks side by side enclose an empty field, not the text up to the
        // next end mark.
        {u"取り出せ（1,「a[]b[c]」,「[」,「]」）", u""},
        {u"取り出せ（2,「a[]b[c]」,「[」,「]」）", u"c"},
        {u"取り出せ（1,「a[b」,「[」,「]」）", u""},
        {u"情報（「あ,い、う」,3）", u"う"},
        {u"情報（「あ,い、う」から2番目）", u"い"},
        {u"情報（「a, b ,c」,2）", u" b "},  // neither trimmed nor evaluated
        {u"情報（「（1,2）,x」,1）", u"（1,2）"},
        {u"情報（「a,b」,3）", u""},
        {u"情報（「a,b」,0）", u""},
        {u"一行だけ（「a」＆改行＆「b」,2）", u"b"},
        {u"一行だけ（「a」＆改行＆「b」から1行目）", u"a"},
        {u"一行だけ（「a」＆改行＆「b」,3）", u""},
        {u"一行だけ（「a」＆改行＆「b」,0）", u""},
    });
}

TEST(StringCut, TrimmingTouchesOnlyHalfWidthSpaces)
{
    expectCases({
        {u"スペース削除（「  a b  」）", u"a b"},
        {u"スペース削除（「　a 」）", u"　a"},
        {u"スペース削除（「   」）", u""},
        {u"左のスペース削除（「  a  」）", u"a  "},
        {u"右のスペース削除（「  a  」）", u"  a"},
        {u"右のスペース削除（「a　」）", u"a　"},
    });
}

TEST(StringSearch, FindForwardAndBackward)
{
    // 探せ returns the first position at or after its start, 0 when there is none; a start of 0
    // gives empty without a message. 後ろから探せ with 0 or no limit searches from the end. With a limit
    // the match must end by it, so in "abcabc" with 5 the "c" at 6 is out and 3 is found.
    expectCases({
        {u"探せ（1,「abcabc」,「c」）", u"3"},
        {u"探せ（4,「abcabc」,「c」）", u"6"},
        {u"探せ（1から「abcabc」を「c」で）", u"3"},
        {u"探せ（1,「abc」,「x」）", u"0"},
        {u"探せ（1,「ABC」,「b」）", u"0"},  // exact comparison
        {u"探せ（9,「abc」,「c」）", u"0"},
        {u"探せ（0,「abcabc」,「c」）", u""},
        {u"後ろから探せ（「abcabc」,「c」,0）", u"6"},
        {u"後ろから探せ（「abcabc」,「c」）", u"6"},
        {u"後ろから探せ（「abcabc」,「c」,5）", u"3"},
        {u"後ろから探せ（「abcabc」,「bc」,5）", u"2"},  // must end at or before 5
        {u"後ろから探せ（「abcabc」を「a」で3から）", u"1"},
        {u"後ろから探せ（「abc」,「x」,0）", u"0"},
        // Positions count a character outside the basic plane as one.
        {u"探せ（1,「😀😀x」,「x」）", u"3"},
        {u"探せ（2,「😀a😀a」,「a」）", u"2"},
        {u"探せ（3,「😀a😀a」,「a」）", u"4"},
        {u"探せ（4,「😀😀x」,「x」）", u"0"},
        {u"後ろから探せ（「😀a😀a」,「a」,0）", u"4"},
        {u"後ろから探せ（「😀a😀a」,「a」,3）", u"2"},
        {u"後ろから探せ（「x😀😀」,「😀」,0）", u"3"},
    });
}

TEST(StringSearch, CountsAndReplacement)
{
    // いくつ counts left to right without overlap, and an empty key counts 0. An empty text is one
    // line and each line break opens another, so a text ending in a break has one line more.
    expectCases({
        {u"いくつ（「a,b,c」,「,」）", u"2"},
        {u"いくつ（「aaa」,「aa」）", u"1"},  // pieces do not overlap
        {u"いくつ（「」,「,」）", u"0"},
        {u"いくつ（「abc」,「」）", u"0"},
        {u"行数（「」）", u"1"},
        {u"何行（「a」＆改行＆「b」＆改行）", u"3"},
        {u"文字数（「あいう」）", u"3"},
        {u"文字数（a,b）", u"3"},  // the whole text, commas included
        {u"文字数（「あa」）", u"2"},
        {u"文字数（「😀」）", u"1"},
        {u"文字数（「a😀b😀」）", u"4"},
        {u"置き換え（「a-b-c」,「-」,「+」）", u"a+b+c"},
        {u"置換（「a-b」を「-」から「+」へ）", u"a+b"},
        {u"置き換え（「aAa」,「a」,「b」）", u"bAb"},
        {u"置き換え（「abc」,「」,「x」）", u"abc"},
    });
}

TEST(StringConvert, CaseWidthAndKana)
{
    // In 全角, "\" becomes "￥", and a half-width kana joins a following voiced mark where a joined
    // form exists. 半角 and ひらがな leave characters they have no form for as they are.
    expectCases({
        {u"大文字（「abcａｂ」）", u"ABCＡＢ"},
        {u"小文字（「ABCＡ」）", u"abcａ"},
        {u"全角（「a\\b」）", u"ａ￥ｂ"},
        {u"全角（「1+1 ~」）", u"１＋１　～"},
        {u"全角（「ｶﾞｯｺｳｰ ﾊﾟﾝｳﾞ」）", u"ガッコウー　パンヴ"},
        {u"全角（「ｱﾟ」）", u"ア゜"},  // no joined form
        {u"半角（「ａ￥ｂ」）", u"a\\b"},
        {u"半角（「＼」）", u"\\"},
        {u"半角（「ガッコウー　パン」）", u"ｶﾞｯｺｳｰ ﾊﾟﾝ"},
        {u"半角（「ヴ。「」」）", u"ｳﾞ｡｢｣"},
        {u"半角（「ひらがなヶ」）", u"ひらがなヶ"},
        {u"ひらがな（「カタカナー」）", u"かたかなー"},
        {u"ひらがな（「ヴヵヶヽｶ」）", u"ゔゕゖゝｶ"},
        {u"カタカナ（「ひらがなー、ゞ」）", u"ヒラガナー、ヾ"},
    });
}

TEST(StringConvert, CodePage932)
{
    // Codes are code page 932 bytes read as a signed 16-bit number: "あ" is 0x82A0, which is 33440,
    // or -32096 as signed, and キャラクタ takes either form. 70000 fits neither form and gives empty.
    // バイト文字数 and バイナリ配列 count and list those bytes, two for "あ".
    expectCases({
        {u"アスキー（「あ」）", u"-32096"},
        {u"アスキー（「A」）", u"65"},
        {u"アスキー（「ｱ」）", u"177"},
        {u"アスキー（「漢字」）", u"-30017"},  // 0x8ABF
        {u"アスキー（「」）", u""},
        {u"キャラクタ（65）", u"A"},
        {u"キャラクタ（-32096）", u"あ"},
        {u"キャラクタ（33440）", u"あ"},
        {u"キャラクタ（177）", u"ｱ"},
        {u"キャラクタ（70000）", u""},
        {u"バイト文字数（「あa」）", u"3"},
        {u"バイト文字数（「ｱｲ」）", u"2"},
        {u"バイナリ配列（「Aあｱ」）", u"65,130,160,177"},
        {u"バイナリ配列（「」）", u""},
    });
}

TEST(StringBuild, RepeatSpacesSplitAndJoin)
{
    // 区切れ escapes existing commas as {**}, "、" as {//} and line breaks as {*n}, then turns the
    // given separator into a comma. 繋げろ undoes this, so the nested calls give the text back.
    expectCases({
        {u"改行", u"\r\n"},
        {u"エンター", u"\r\n"},
        {u"タブ", u"\t"},
        {u"繰り返せ（3,「ab」）", u"ababab"},
        {u"繰り返せ（「ab」を2回）", u"abab"},
        {u"繰り返せ（0,「ab」）", u""},
        {u"繰り返せ（-1,「ab」）", u""},
        {u"スペース（3）", u"   "},
        {u"スペース（-1）", u""},
        {u"区切れ（「a,b;c」,「;」）", u"a{**}b,c"},
        {u"区切れ（「x、y;z」＆改行＆「w」を「;」で）", u"x{//}y,z{*n}w"},
        {u"繋げろ（「a{**}b,c」,「;」）", u"a,b;c"},
        {u"繋げろ（「1,2、3」,「-」）", u"1-2-3"},
        {u"繋げろ（区切れ（「a,b;c、d」,「;」）,「;」）", u"a,b;c、d"},
        {u"繋げろ（区切れ（「1;2」＆改行＆「3」,「;」）を「;」で）", u"1;2\r\n3"},
    });
}

TEST(StringPattern, FirstMatchIgnoringCase)
{
    // In the replacement, $1 to $9 are groups; $`, $& and $' are the text before, the match and
    // the text after; $$ is a dollar. $9 with no such group stays as written. A pattern that does
    // not compile returns empty with message 38.
    expectCases({
        {u"パターン置き換え（「aXbXc」,「x」,「-」）", u"a-bXc"},
        {u"パターン置換（「aXbXc」を「x」から「-」に）", u"a-bXc"},
        {u"パターン置き換え（「2005-01-02」,「(\\d+)-(\\d+)-(\\d+)」,「$3/$2/$1」）", u"02/01/2005"},
        {u"パターン置き換え（「abc」,「b」,「[$`|$&|$']」）", u"a[a|b|c]c"},
        {u"パターン置き換え（「abc」,「b」,「$$」）", u"a$c"},
        {u"パターン置き換え（「abc」,「b」,「$9$」）", u"a$9$c"},
        {u"パターン置き換え（「かあさん」,「\\u3042」,「a」）", u"かaさん"},
        {u"パターン置き換え（「abc」,「z」,「-」）", u"abc"},
        {u"パターン置き換え（「abc」,「(」,「x」）", u"", 38},
    });
    TestEngine t;
    interpreter::ResolveValue(t.engine->context(), QStringLiteral("パターン置き換え（「abc」,「[a」,「x」）"));
    ASSERT_EQ(t.platform.errors().size(), 1);
    EXPECT_TRUE(
        t.platform.errors().first().startsWith(QStringLiteral("正規表現が正しくありません。エラー番号:5017\r\n")));
    EXPECT_EQ(t.platform.boxes.first().style & 0x70, 16);
}

}  // namespace
}  // namespace qoz::testing
