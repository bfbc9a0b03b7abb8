#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

// Numbers as texts. Every value of the language is a text; a number is a
// text that IsNumericText accepts. None of these routines consult the C library's
// or the system's locale: the decimal point is always ".", digit groups are
// always ",".
namespace qoz::language {

// The numeric test. A text is numeric when the whole of it, read after every
// full-width character has been folded to its half-width form (so "１２",
// "－５", "１．５", "１，０００", "＆ＨＦＦ" and the ideographic space count
// like their half-width forms), is one of:
//
//   decimal:  spaces? sign? mantissa exponent? spaces?
//   hex:      spaces? "&H" hex-digit{1,8} spaces?
//
//   spaces    half-width " " or full-width "　", any number
//   sign      "+" or "-" (directly before the mantissa; no space between)
//   mantissa  integer ("." fraction?)?  |  "." fraction
//             - so "1." and ".5" are numeric, a lone "." is not
//   integer   digit{1,3} ("," digit{3})*  |  digit+
//             - a group comma must be followed by exactly three digits:
//               "1,000" and "12,345,678" are numeric, the list "1,2" and
//               "1,0000" are not; commas never appear after the point
//   fraction  digit*
//   exponent  ("E" | "e" | "D" | "d") ("+" | "-")? digit+
//   "&H"      either letter case; hex digits in either case
//
// The hexadecimal form takes no sign and at most eight digits and stands for
// their unsigned value ("&HFFFFFFFF" is 4294967295). A decimal whose value
// lies beyond the range of a double ("1E400") is not numeric; one that is too
// small to be held reads as 0 and is numeric. Not accepted: currency signs,
// trailing signs, surrounding parentheses, tabs or other white space, a space
// between the sign and the digits. The empty text is not numeric.
bool IsNumericText(QStringView text);

// True for a plain whole number of at most 15 digits ("123", "-45"), with
// its value: such a text is numeric and reads back exactly.
bool ReadPlainWholeNumber(QStringView text, double& value);

// The longest prefix of the text that passes the numeric test, read as a
// number; 0 when no prefix does ("abc", ""). "12ab" gives 12, "１２" 12,
// "&HFF" 255, "1,000" 1000, " -3.5E2 " -350, "1,0000" 1000. A leading number
// whose value lies beyond the range of a double gives 0.
double TextToNumber(QStringView text);

// The text of a double: at most 15 significant digits (rounded halves to
// even), "." as the point, no digit grouping, no trailing zeros or point, a
// leading "-" for negatives. A value whose decimal exponent after rounding is
// below -4 or at least 15 is written in exponent form with an upper-case "E",
// a sign and at least two exponent digits ("1E+15", "1.5E-07"); otherwise in
// plain form ("0.0001", "123456789012345"). Negative zero is written "0";
// values that are not finite, which the evaluator never produces, are written
// "0" as well so that the result is always numeric.
QString FormatNumber(double value);

// FormatNumber(TextToNumber(text)): "1.0", "1" and "１" all give "1".
QString NormaliseNumber(QStringView text);

// The value rounded to `places` decimal places (0 to 340; other counts are
// clamped), halves to the even neighbour. The rounding is that of the exact
// binary value the double holds: 2.675 is held as 2.67499999999999982...
// and gives 2.67, whereas 0.125, which is held exactly, gives 0.12. A result
// of zero is always +0, so at 15 places every value smaller than 5E-16 in
// magnitude becomes 0. Values that are not finite are returned unchanged.
double RoundHalfEven(double value, int places);

// Whole-number conversions: the value rounded to the nearest whole number,
// halves to the even neighbour (2.5 gives 2, 3.5 gives 4, -2.5 gives -2).
// False, leaving `result` unchanged, when the value is not finite or the
// rounded value lies outside -2147483648..2147483647 (ToInt32) or
// -32768..32767 (ToInt16).
bool ToInt32(double value, qint32& result);
bool ToInt16(double value, qint16& result);

}  // namespace qoz::language
