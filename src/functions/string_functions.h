#pragma once

#include "interpreter/vocabulary.h"

namespace qoz::functions {

// The string functions: cutting, searching, converting, building and
// formatting texts. 判別 waits for the condition evaluator and stays unbound.
void registerStringFunctions(interpreter::HandlerBindings& bindings);

// The groups, each in its own file.
void registerStringCutFunctions(interpreter::HandlerBindings& bindings);  // 左 右 真ん中 … 一行だけ, trimming
void registerStringSearchFunctions(
    interpreter::HandlerBindings& bindings);  // 探せ, counting, 置き換え, パターン置き換え
void registerStringConvertFunctions(interpreter::HandlerBindings& bindings);  // case, width, kana, code page, ふりがな
void registerStringBuildFunctions(interpreter::HandlerBindings& bindings);  // 改行 タブ 繰り返せ スペース 区切れ 繋げろ
void registerStringFormatFunctions(interpreter::HandlerBindings& bindings);  // 書式
void registerChoiceFunction(interpreter::HandlerBindings& bindings);         // 判別

}  // namespace qoz::functions
