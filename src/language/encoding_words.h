#pragma once

#include "language/kana_width.h"

#include <QString>

// The words that name how a file's text is encoded, or that it is bytes
// (保存, 追加保存, 開け, 復元, ＵＲＬ形式). A word written by a program is
// compared after upper case and widening, so "euc" and "ＥＵＣ" are one word.
namespace qoz::language {

inline const QString EucWord = QStringLiteral("ＥＵＣ");
inline const QString JisWord = QStringLiteral("ＪＩＳ");
inline const QString Utf8Word = QStringLiteral("ＵＴＦ８");
inline const QString BinaryWord = QStringLiteral("バイナリ");
inline const QString Base64Word = QStringLiteral("ＢＡＳＥ６４");

// A program's word in the form it is compared in.
inline QString EncodingWord(const QString& word)
{
    return toFullWidth(word.toUpper());
}

}  // namespace qoz::language
