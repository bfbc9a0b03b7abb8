#pragma once

#include "interpreter/vocabulary.h"

#include <QString>

namespace qoz::functions {

// Elementary and trigonometric functions, rounding, 乱数, bit logic, number
// bases, colour values and number formats.
void registerNumericFunctions(interpreter::HandlerBindings& bindings);

// The two halves that live in files of their own.
void registerBitAndBaseFunctions(interpreter::HandlerBindings& bindings);
void registerColourFunctions(interpreter::HandlerBindings& bindings);

// The colour value of hue, luminance and saturation, each on the scale 0 to
// 240 (values outside it are clamped), packed as blue·65536 + green·256 + red.
quint32 HlsToColour(int hue, int luminance, int saturation);

}  // namespace qoz::functions
