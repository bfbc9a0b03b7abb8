#pragma once

#include "interpreter/vocabulary.h"

namespace qoz::functions {

// The clock and the calendar: 今, 日付, 時間, タイマー, 起動時間, the parts of
// a date, 日付計算, 日付差, 日付形式 and 時間形式.
void registerDateFunctions(interpreter::HandlerBindings& bindings);

}  // namespace qoz::functions
