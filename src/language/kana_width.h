#pragma once

#include <QString>

// Width and kana conversions of our own (no locale, no ICU transforms):
// "ー" stays the long-vowel mark in every conversion, and the yen sign is
// the width partner of the backslash.
namespace qoz::language {

// Half-width ASCII (0x20–0x7E), half-width katakana (voiced marks joined:
// "ｶﾞ" gives "ガ"), the half-width symbols of U+FFE8–FFEE and the Latin-1
// signs ¢ £ ¬ ¯ ¦ ¥ to their full-width forms. "\" becomes "￥", " " the
// ideographic space.
QString toFullWidth(const QString& text);

// The reverse: full-width ASCII forms, katakana (voiced ones split into
// letter and mark: "ガ" gives "ｶﾞ"), "。「」、・ー゛゜" and the ideographic
// space to their half-width forms. Both "￥" and "＼" become "\". Hiragana and
// katakana without a half-width form ("ヵ", "ヶ", "ヮ") stay.
QString toHalfWidth(const QString& text);

// Katakana (full-width) to hiragana: ァ–ヶ and ヽヾ. "ー", "ヷ"–"ヺ" and the
// half-width katakana stay.
QString toHiragana(const QString& text);

// Hiragana to katakana: ぁ–ゖ and ゝゞ.
QString toKatakana(const QString& text);

}  // namespace qoz::language
