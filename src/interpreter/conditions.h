#pragma once

#include <QString>

#include <memory>

namespace qoz::interpreter {
class HandlerContext;
}

// Conditions: a comparison of two values, a type test of one value, or
// groups in ［］ combined with all-of or any-of.
namespace qoz::interpreter {

// ComparisonCode values.
namespace ComparisonCodes {
inline constexpr int Equal = 0;
inline constexpr int NotEqual = 1;
inline constexpr int Greater = 2;
inline constexpr int Less = 3;
inline constexpr int GreaterOrEqual = 4;
inline constexpr int LessOrEqual = 5;
inline constexpr int Range = 6;
inline constexpr int EitherOf = 7;
inline constexpr int Exists = 10;
inline constexpr int ExistsAsFile = 101;
inline constexpr int NoOrdinaryFile = 102;
inline constexpr int UpperCase = 11;
inline constexpr int LowerCase = 12;
inline constexpr int Hiragana = 13;
inline constexpr int Katakana = 14;
inline constexpr int HalfWidth = 15;
inline constexpr int FullWidth = 16;
inline constexpr int Number = 17;
inline constexpr int NotNumber = 18;
inline constexpr int Pattern = 19;
inline constexpr int Object = 20;
}  // namespace ComparisonCodes

// A simple condition. A preset of 0 searches the operator in the text; 2 to
// 5 are the comparisons given by a comparison word (より上, より下, 以上, 以下).
bool EvaluateCondition(HandlerContext& context, int preset, const QString& text);

// Groups in ［］ evaluated once each, left to right; without a complete group
// the whole text is one condition.
bool EvaluateCompoundCondition(HandlerContext& context, const QString& text, int preset, bool anyOf);

// What a condition's text and preset decide (its groups and their parsed
// forms), worked out once and kept by a caller that evaluates it again and
// again, such as a もし line.
struct CompoundCondition;
std::shared_ptr<const CompoundCondition> ParseCompoundCondition(const QString& text, int preset);
// EvaluateCompoundCondition of a condition parsed beforehand.
bool EvaluateCompoundCondition(HandlerContext& context, const CompoundCondition& condition, bool anyOf);

// The file tests on a path that may hold "*" and "?": a name that exists is
// itself; otherwise the wildcards match names in its folder.
bool PathExists(const QString& path, bool files, bool folders);

}  // namespace qoz::interpreter
