/*
 * Turns colour arguments into colour values for the ＲＧＢ and ＨＬＳ functions. Each function splits
 * its arguments into three 16-bit numbers, clamps them and packs the channels into one number,
 * which ColourToText writes out. HLS goes through integer arithmetic on a 0..240 scale: two bounds
 * are worked out from luminance and saturation, then each channel is read at a hue offset by a
 * third of the circle.
 */
#include "functions/numeric_functions.h"

#include "interpreter/colours.h"
#include "interpreter/value_resolver.h"

#include <algorithm>

namespace qoz::functions {

namespace {

using interpreter::HandlerContext;

constexpr int HlsMax = 240;
constexpr int RgbMax = 255;

// One channel of the HLS model: the hue's position on the colour circle
// between the two magic values. Integer steps with rounding, on the 0..240
// scale the desktop's colour dialog uses.
int hueToChannel(int low, int high, int hue)
{
    // Hues arrive offset by up to ±80, so one wrap by 240 brings them back into the circle.
    if (hue < 0) hue += HlsMax;
    if (hue > HlsMax) hue -= HlsMax;
    if (hue < HlsMax / 6) return low + ((high - low) * hue + HlsMax / 12) / (HlsMax / 6);
    if (hue < HlsMax / 2) return high;
    if (hue < HlsMax * 2 / 3) return low + ((high - low) * (HlsMax * 2 / 3 - hue) + HlsMax / 12) / (HlsMax / 6);
    return low;
}

// Red is in the low byte and blue in the third, so red 255 alone packs to 255 and blue 255 alone
// packs to 16711680.
quint32 packColour(int red, int green, int blue)
{
    return quint32(blue) * 65536 + quint32(green) * 256 + quint32(red);
}

// ＲＧＢ: each component is clamped to 0..255 so that it stays in its byte.
void rgb(HandlerContext& context, const QString& arguments, QString& result)
{
    qint16 red = 0;
    qint16 green = 0;
    qint16 blue = 0;
    interpreter::SplitValueList(context, arguments, true, {&red, &green, &blue});
    // 16-bit values such as -5 or 300 become 0 and 255.
    const auto byte = [](qint16 v) { return std::clamp<int>(v, 0, RgbMax); };
    result = interpreter::ColourToText(packColour(byte(red), byte(green), byte(blue)));
}

void hls(HandlerContext& context, const QString& arguments, QString& result)
{
    qint16 hue = 0;
    qint16 luminance = 0;
    qint16 saturation = 0;
    interpreter::SplitValueList(context, arguments, true, {&hue, &luminance, &saturation});
    result = interpreter::ColourToText(HlsToColour(hue, luminance, saturation));
}

}  // namespace

quint32 HlsToColour(int hue, int luminance, int saturation)
{
    hue = std::clamp(hue, 0, HlsMax);
    luminance = std::clamp(luminance, 0, HlsMax);
    saturation = std::clamp(saturation, 0, HlsMax);
    // With no saturation every channel equals the luminance rescaled, so luminance 120 gives grey
    // 127 by integer division.
    if (saturation == 0) {
        const int grey = luminance * RgbMax / HlsMax;
        return packColour(grey, grey, grey);
    }
    // Example: hue 0, luminance 120, saturation 240 gives high (120·480+120)/240 = 240 and low 0.
    // Red reads hue 80, which falls in the flat top, so it is 255. Green reads hue 0, which gives
    // 0. Blue reads -80, which wraps to 160 and gives low, so it is 0. The result is pure red.
    const int high = luminance <= HlsMax / 2 ? (luminance * (HlsMax + saturation) + HlsMax / 2) / HlsMax
                                             : luminance + saturation - (luminance * saturation + HlsMax / 2) / HlsMax;
    const int low = 2 * luminance - high;
    const auto channel = [&](int h) { return (hueToChannel(low, high, h) * RgbMax + HlsMax / 2) / HlsMax; };
    return packColour(channel(hue + HlsMax / 3), channel(hue), channel(hue - HlsMax / 3));
}

void registerColourFunctions(interpreter::HandlerBindings& bindings)
{
    static constexpr interpreter::FunctionRow Functions[] = {
        {u"ＲＧＢ", &rgb},
        {u"ＨＬＳ", &hls},
    };
    bindings.add(Functions);
}

}  // namespace qoz::functions
