/*
 * Tests the interpreter's numeric built-in functions by evaluating expressions in a TestEngine and
 * comparing the resulting text, so each expected value also goes through fifteen-digit formatting.
 * The areas are elementary functions, degree trigonometry, rounding modes, 32-bit bit logic,
 * hexadecimal conversion, colour packing, display formats and random draws. An impossible
 * operation yields empty text with no platform error. An overflow yields empty text, adds one
 * platform error and sets reports.errorState.number. Each test builds its own engine, and checks
 * for no errors after its clean table, so a later count of one belongs to the overflow.
 */
#include "test_platform.h"

#include "functions/numeric_functions.h"
#include "interpreter/value_resolver.h"
#include "interpreter/variables.h"
#include "language/number_text.h"

#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace qoz::testing {
namespace {

using interpreter::ResolveValue;

// 1.4142135623731 is the square root of 2 at fifteen significant digits, 1.41421356237310, with
// the trailing zero dropped.
TEST(NumericElementary, ValuesAndImpossibleOperations)
{
    TestEngine t;
    t.expectValues({
        {u"絶対値（-3.5）", u"3.5"},
        {u"絶対値（「－２」）", u"2"},
        {u"絶対値（3-5）", u"2"},
        {u"平方根（16）", u"4"},
        {u"平方（2）", u"1.4142135623731"},
        {u"平方根（-1）", u""},
        {u"べき乗（1）", u"2.71828182845905"},
        {u"べき乗（0）", u"1"},
        {u"ログ（1）", u"0"},
        {u"ＬＯＧ（べき乗（2））", u"2"},
        {u"ログ（0）", u""},
        {u"ログ（-1）", u""},
        {u"アークタンジェント（1）", u"0.785398163397448"},
        {u"アークサイン（0.5）", u"0.523598775598299"},
        {u"アークコサイン（0.5）", u"1.0471975511966"},
        {u"アークコサイン（0）", u"1.5707963267949"},
        {u"アークサイン（1）", u""},
        {u"アークコサイン（-1）", u""},
        {u"アークサイン（2）", u""},
    });
    // None of the empty results above raised an error.
    EXPECT_TRUE(t.platform.errors().isEmpty());
}

// Unlike a domain error, a result beyond a double is reported, with error number 90.
TEST(NumericElementary, ExponentialBeyondDoubleIsAnOverflow)
{
    TestEngine t;
    expectValues(t, {{u"べき乗（1000）", u""}});
    // ASSERT stops the test here, so the error number is read only when exactly one error was
    // recorded.
    ASSERT_EQ(t.platform.errors().size(), 1);
    EXPECT_EQ(t.engine->reports.errorState.number, 90);
}

// π is 3.14159 for degrees, so the sine of 30 degrees is close to 0.5 but
// not 0.5.
TEST(NumericTrigonometry, DegreesUseThePiOfTheLanguage)
{
    TestEngine t;
    t.expectValues({
        {u"円周率", u"3.14159"},
        {u"ラジアン（180）", u"3.14159"},
        {u"ラジアン（90度）", u"1.570795"},
        {u"コサイン（0）", u"1"},
        {u"ＳＩＮ（0度）", u"0"},
    });
    const QString sine = valueOf(t, QStringLiteral("サイン（30）"));
    EXPECT_NE(sine, QStringLiteral("0.5"));
    EXPECT_NEAR(sine.toDouble(), 0.5, 1e-5);
    // The expected value is the sine computed with 3.14159 and formatted to fifteen significant
    // digits, matching the engine's own path to text.
    EXPECT_DOUBLE_EQ(sine.toDouble(), QString::number(std::sin(30 * 3.14159 / 180), 'g', 15).toDouble());
    EXPECT_NEAR(valueOf(t, QStringLiteral("タンジェント（45）")).toDouble(), 1.0, 1e-5);
    EXPECT_NE(valueOf(t, QStringLiteral("タンジェント（45）")), QStringLiteral("1"));
    EXPECT_NEAR(valueOf(t, QStringLiteral("ＣＯＳ（60度）")).toDouble(), 0.5, 1e-5);
}

TEST(NumericRounding, PlacesHalvesAndNegativePlaces)
{
    TestEngine t;
    // The second argument can be given with a comma or in the から…位 form, with the same meaning. In
    // these cases the decimal value decides ties and cut-offs where the held binary value alone
    // would not, e.g. 1.45 at place 2 gives 1.5.
    t.expectValues({
        // 切り捨て: toward zero at decimal places.
        {u"切り捨て（3.14159,2）", u"3.14"},
        {u"切り捨て（-3.7,0）", u"-3"},
        {u"切り捨て（3.7）", u"3"},
        {u"切り捨て（1234.5,-2）", u"1200"},
        {u"切り捨て（-1299,-2）", u"-1200"},
        {u"切り捨て（1.15,2）", u"1.15"},  // held as 1.149999...; the decimal wins
        {u"切り捨て（3.14159から3位）", u"3.141"},
        // 小数切り捨て: the floor.
        {u"小数切り捨て（-3.7）", u"-4"},
        {u"小数切り捨て（-2.5）", u"-3"},
        {u"小数切り捨て（2.9）", u"2"},
        {u"小数切り捨て（「７．５円」）", u"7"},
        // 四捨五入: place p keeps p − 1 decimals; halves away from zero.
        {u"四捨五入（3.14159,3）", u"3.14"},
        {u"四捨五入（3.14159,1）", u"3"},
        {u"四捨五入（2.5,1）", u"3"},
        {u"四捨五入（-2.5,1）", u"-3"},
        {u"四捨五入（2.5,0）", u"3"},
        {u"四捨五入（1.45,2）", u"1.5"},
        {u"四捨五入（2.675,3）", u"2.68"},  // held as 2.67499999...
        {u"四捨五入（1234,-2）", u"1200"},
        {u"四捨五入（1250,-2）", u"1300"},
        {u"四捨五入（-1250,-2）", u"-1300"},
        {u"四捨五入（1.005から3位）", u"1.01"},
        // 切り上げ: a true ceiling at decimal places.
        {u"切り上げ（2.05,0）", u"3"},
        {u"切り上げ（2.1,0）", u"3"},
        {u"切り上げ（2,0）", u"2"},
        {u"切り上げ（-2.5,0）", u"-2"},
        {u"切り上げ（2.05,1）", u"2.1"},
        {u"切り上げ（0.07,2）", u"0.07"},  // 0.07 × 100 is held as 7.000000000000001
        {u"切り上げ（1.001,2）", u"1.01"},
        {u"切り上げ（1201,-2）", u"1300"},
        {u"切り上げ（1200,-2）", u"1200"},
    });
    EXPECT_TRUE(t.platform.errors().isEmpty());
}

// Operands are rounded half to even to signed 32-bit integers and results are shown signed. The
// 論理包含 cases match (not a) or b: for 6 and 5, ...11111001 or 0101 gives -3. The 論理等価 cases match
// not (a xor b): 5 and 4 give -2.
TEST(NumericBits, ThirtyTwoBitLogic)
{
    TestEngine t;
    t.expectValues({
        {u"論理和（12,3）", u"15"},
        {u"ＯＲ（12,3）", u"15"},
        {u"論理積（12,10）", u"8"},
        {u"排他的論理和（12,10）", u"6"},
        {u"ＸＯＲ（-1,1）", u"-2"},
        {u"論理包含（0,0）", u"-1"},
        {u"論理包含（-1,0）", u"0"},
        {u"論理包含（6,5）", u"-3"},
        {u"論理等価（5,5）", u"-1"},
        {u"論理等価（5,4）", u"-2"},
        {u"論理和（-2147483648,1）", u"-2147483647"},
        {u"論理積（2147483647,-1）", u"2147483647"},
        {u"論理和（「&HF0」,「１５」）", u"255"},
        {u"論理和（2.5,0）", u"2"},  // whole numbers round halves to even
        {u"論理和（「abc」,1）", u""},
        {u"論理和（7）", u"7"},  // a missing operand is 0
    });
    EXPECT_TRUE(t.platform.errors().isEmpty());

    // 2147483648 is outside the signed 32-bit range, so the operand conversion overflows.
    expectValues(t, {{u"論理和（2147483648,1）", u""}});
    ASSERT_EQ(t.platform.errors().size(), 1);
    EXPECT_EQ(t.engine->reports.errorState.number, 90);
}

// 10進数 takes hex digits with or without &h, full width included. Empty text gives 0 and a non-hex
// digit gives empty text. 16進数 rounds half to even, so 255.5 becomes 256 and prints "100", and it
// shows negative values as their 32-bit two's complement.
TEST(NumericBases, HexadecimalBothWays)
{
    TestEngine t;
    t.expectValues({
        {u"１０進数（「&hFF」）", u"255"},
        {u"１０進数（「ＦＦ」）", u"255"},
        {u"１０進（「＆ｈｆｆ」）", u"255"},
        {u"１０進数（「ff」）", u"255"},
        {u"１０進数（「」）", u"0"},
        {u"１０進数（「FG」）", u""},
        {u"１０進数（「FFFFFFFFFFFF」）", u"281474976710655"},  // no 32-bit limit
        {u"１６進数（255）", u"FF"},
        {u"１６進（0）", u"0"},
        {u"１６進数（2147483647）", u"7FFFFFFF"},
        {u"１６進数（-1）", u"FFFFFFFF"},
        {u"１６進数（-2147483648）", u"80000000"},
        {u"１６進数（254.5）", u"FE"},
        {u"１６進数（255.5）", u"100"},
        {u"１０進数（１６進数（48879））", u"48879"},
    });
    EXPECT_TRUE(t.platform.errors().isEmpty());

    // 4294967296 is 2^32, one past the largest value 16進数 accepts.
    expectValues(t, {{u"１６進数（4294967296）", u""}});
    ASSERT_EQ(t.platform.errors().size(), 1);
    EXPECT_EQ(t.engine->reports.errorState.number, 90);
}

TEST(NumericColours, RgbPacksRedGreenBlue)
{
    TestEngine t;
    t.expectValues({
        {u"ＲＧＢ（255,128,0）", u"&hFF8000"},
        {u"ＲＧＢ（0,0,255）", u"&h0000FF"},
        {u"ＲＧＢ（1,2,3）", u"&h010203"},
        {u"ＲＧＢ（300,-5,16）", u"&hFF0010"},  // components are clamped to a byte
        {u"ＲＧＢ（0,0,0）", u"&h000000"},
    });
    EXPECT_TRUE(t.platform.errors().isEmpty());
    expectValues(t, {{u"ＲＧＢ（40000,0,0）", u""}});  // beyond 16 bits
    // No count is asserted here, only the error number of this overflow.
    EXPECT_EQ(t.engine->reports.errorState.number, 90);
}

// On the 0..240 scale each 40 hue steps is a sixth of the circle. Lightness 120 with saturation
// 240 gives the pure colours, and saturation 0 gives grey 7F7F7F.
TEST(NumericColours, HlsKnownColours)
{
    TestEngine t;
    t.expectValues({
        {u"ＨＬＳ（0,120,240）", u"&hFF0000"},
        {u"ＨＬＳ（40,120,240）", u"&hFFFF00"},
        {u"ＨＬＳ（80,120,240）", u"&h00FF00"},
        {u"ＨＬＳ（120,120,240）", u"&h00FFFF"},
        {u"ＨＬＳ（160,120,240）", u"&h0000FF"},
        {u"ＨＬＳ（200,120,240）", u"&hFF00FF"},
        {u"ＨＬＳ（0,240,0）", u"&hFFFFFF"},
        {u"ＨＬＳ（0,0,0）", u"&h000000"},
        {u"ＨＬＳ（0,60,240）", u"&h800000"},
        {u"ＨＬＳ（160,120,0）", u"&h7F7F7F"},
        {u"ＨＬＳ（0,300,-5）", u"&hFFFFFF"},  // clamped to the scale
    });
}

// The HLS model of the colour dialog on the 0..240 scale, the other way
// round, so that colours can make the round trip.
void rgbToHls(int r, int g, int b, int& h, int& l, int& s)
{
    const int hlsMax = 240, rgbMax = 255;
    const int cMax = std::max({r, g, b});
    const int cMin = std::min({r, g, b});
    // Adding rgbMax, half of the divisor 2 * rgbMax, rounds to nearest: white gives (510 * 240 +
    // 255) / 510 = 240.
    l = ((cMax + cMin) * hlsMax + rgbMax) / (2 * rgbMax);
    // A grey gets hue 160 and saturation 0, and the early return keeps cMax - cMin out of the
    // divisions below.
    if (cMax == cMin) {
        s = 0;
        h = 160;
        return;
    }
    // Here cMax > cMin ≥ 0, so both divisors, cMax + cMin and 510 - cMax - cMin, are positive.
    // Adding half the divisor rounds the quotient.
    if (l <= hlsMax / 2)
        s = ((cMax - cMin) * hlsMax + (cMax + cMin) / 2) / (cMax + cMin);
    else
        s = ((cMax - cMin) * hlsMax + (2 * rgbMax - cMax - cMin) / 2) / (2 * rgbMax - cMax - cMin);
    // Each channel's distance below the maximum is scaled to a sixth of the scale (40), rounded to
    // nearest.
    const int rd = ((cMax - r) * (hlsMax / 6) + (cMax - cMin) / 2) / (cMax - cMin);
    const int gd = ((cMax - g) * (hlsMax / 6) + (cMax - cMin) / 2) / (cMax - cMin);
    const int bd = ((cMax - b) * (hlsMax / 6) + (cMax - cMin) / 2) / (cMax - cMin);
    // The dominant channel picks the sector. Pure yellow (255,255,0) gives bd = 40 and gd = 0, so
    // h = 40, which matches HLS(40,120,240) → FFFF00.
    if (r == cMax)
        h = bd - gd;
    else if (g == cMax)
        h = hlsMax / 3 + rd - bd;
    else
        h = 2 * hlsMax / 3 + gd - rd;
    // Wraps the hue back into 0..240.
    if (h < 0) h += hlsMax;
    if (h > hlsMax) h -= hlsMax;
}

// The round trip covers a 16 × 16 × 16 lattice of colours in steps of 17, each channel from 0 to
// 255.
TEST(NumericColours, HlsRoundTripsStayWithinRounding)
{
    int worst = 0;
    for (int r = 0; r <= 255; r += 17) {
        for (int g = 0; g <= 255; g += 17) {
            for (int b = 0; b <= 255; b += 17) {
                int h = 0, l = 0, s = 0;
                rgbToHls(r, g, b, h, l, s);
                const quint32 colour = functions::HlsToColour(h, l, s);
                // The packed colour holds red in the low byte, green in the next and blue in the
                // third.
                const int dr = std::abs(int(colour & 0xFF) - r);
                const int dg = std::abs(int((colour >> 8) & 0xFF) - g);
                const int db = std::abs(int((colour >> 16) & 0xFF) - b);
                worst = std::max({worst, dr, dg, db});
                ASSERT_LE(std::max({dr, dg, db}), 6)
                    << r << "," << g << "," << b << " via " << h << "," << l << "," << s;
            }
        }
    }
    // The 0..240 scale loses a little; most colours come back almost exact.
    EXPECT_GT(worst, 0);
}

TEST(NumericFormats, PercentCurrencyAndByteSizes)
{
    TestEngine t;
    // Percent uses two decimals and thousands groups. Currency rounds to whole yen with the sign
    // before ¥. File sizes below 1024 are in bytes, above that three significant digits cut rather
    // than rounded: 10000000000 / 2^30 = 9.313 gives 9.31 GB.
    t.expectValues({
        {u"パーセント（0.5）", u"50.00%"},
        {u"パーセント（0.12345）", u"12.35%"},
        {u"パーセント（1234.5）", u"123,450.00%"},
        {u"パーセント（-0.001）", u"-0.10%"},
        {u"パーセント（0）", u"0.00%"},
        {u"通貨形式（1234567）", u"¥1,234,567"},
        {u"通貨形式（1234.5）", u"¥1,235"},
        {u"通貨形式（-1234.5）", u"-¥1,235"},
        {u"通貨形式（0.4）", u"¥0"},
        {u"通貨形式（999）", u"¥999"},
        {u"ファイルサイズ形式（532）", u"532 バイト"},
        {u"ファイルサイズ形式（1023）", u"1023 バイト"},
        {u"ファイルサイズ形式（1024）", u"1.00 KB"},
        {u"ファイルサイズ形式（1536）", u"1.50 KB"},
        {u"ファイルサイズ形式（2047）", u"1.99 KB"},  // cut, not rounded
        {u"ファイルサイズ形式（10240）", u"10.0 KB"},
        {u"ファイルサイズ形式（102400）", u"100 KB"},
        {u"ファイルサイズ形式（1048576）", u"1.00 MB"},
        {u"ファイルサイズ形式（1073741824）", u"1.00 GB"},
        {u"ファイルサイズ形式（「10000000000」）", u"9.31 GB"},  // beyond 32 bits
        {u"ファイルサイズ形式（「abc」）", u""},
    });
    EXPECT_TRUE(t.platform.errors().isEmpty());
    expectValues(t, {{u"ファイルサイズ形式（「3000000000」）", u"2.79 GB"}});  // ten characters: 64 bits
    // 3E20 is beyond 64 bits, so this overflows with error number 90.
    expectValues(t, {{u"ファイルサイズ形式（「300000000000000000000」）", u""}});
    EXPECT_EQ(t.engine->reports.errorState.number, 90);
}

TEST(NumericRandom, DrawsCoverTheRangeEvenly)
{
    TestEngine t;
    // An empty run comes first, as each run seeds the generator.
    t.run(QString());
    QList<int> counts(10, 0);
    const int draws = 10000;
    for (int i = 0; i < draws; ++i) {
        // The bound is inclusive: 乱数（9） draws from 0 through 9.
        const QString text = valueOf(t, QStringLiteral("乱数（9）"));
        bool ok = false;
        const int n = text.toInt(&ok);
        ASSERT_TRUE(ok) << text.toStdString();
        ASSERT_GE(n, 0);
        ASSERT_LE(n, 9);
        ++counts[n];
    }
    // Expected 1000 each with a standard deviation of 30: a uniform
    // generator stays far inside these bounds, a skewed one does not.
    for (int n = 0; n < 10; ++n) {
        EXPECT_GT(counts[n], 850) << n;
        EXPECT_LT(counts[n], 1150) << n;
    }

    // The まで form is inclusive as well: 2000 draws of 0 or 1 should give about 1000 ones, with a
    // standard deviation near 22.
    int ones = 0;
    for (int i = 0; i < 2000; ++i) {
        const QString text = valueOf(t, QStringLiteral("乱数（1まで）"));
        ASSERT_TRUE(text == u"0" || text == u"1") << text.toStdString();
        ones += text == u"1";
    }
    EXPECT_GT(ones, 850);
    EXPECT_LT(ones, 1150);

    // A large range reaches well beyond 16 bits.
    double largest = 0;
    for (int i = 0; i < 200; ++i) largest = std::max(largest, valueOf(t, QStringLiteral("乱数（1000000）")).toDouble());
    EXPECT_GT(largest, 500000);
    EXPECT_LE(largest, 1000000);
    EXPECT_TRUE(t.platform.errors().isEmpty());
}

// Non-numeric text gives empty text with no error, and a range of 0 gives 0.
TEST(NumericRandom, NonNumbersAndOverflow)
{
    TestEngine t;
    expectValues(t, {{u"乱数（「x」）", u""}, {u"乱数（0）", u"0"}});
    EXPECT_TRUE(t.platform.errors().isEmpty());
    expectValues(t, {{u"乱数（2147483647）", u""}});
    ASSERT_EQ(t.platform.errors().size(), 1);
    EXPECT_TRUE(t.platform.errors().first().startsWith(QStringLiteral("数値が大きすぎます")));
    // This overflow reports error number 11 rather than the 90 the other overflows use.
    EXPECT_EQ(t.engine->reports.errorState.number, 11);
    // The error also shows a message box, whose style must have 16 in its upper four bits.
    EXPECT_EQ(t.platform.boxes.first().style & 0xF0, 16);
}

// Every run seeds the generator from the clock: two engines started at
// different moments draw different sequences.
TEST(NumericRandom, EachRunIsSeededAfresh)
{
    const auto sequence = [](TestEngine& t) {
        QStringList drawn;
        for (int i = 0; i < 20; ++i) drawn.append(valueOf(t, QStringLiteral("乱数（1000000）")));
        return drawn;
    };
    TestEngine first;
    first.run(QString());
    const QStringList a = sequence(first);
    // The pause makes the second engine's clock seed differ from the first.
    QThread::msleep(5);
    TestEngine second;
    second.run(QString());
    EXPECT_NE(a, sequence(second));
}

}  // namespace
}  // namespace qoz::testing
