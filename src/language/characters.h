#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// Texts counted and cut by characters. A character outside the basic plane
// (a surrogate pair in UTF-16) is one character and is never split; an
// unpaired surrogate counts as one character of its own. Indexes here are
// 0-based.
namespace qoz::language {

// How many characters the text holds.
qsizetype characterCount(QStringView text);

// The UTF-16 index where character `n` begins; the text's size when it has
// `n` characters or fewer, 0 when `n` is negative.
qsizetype unitOfCharacter(QStringView text, qsizetype n);

// The index of the character that holds UTF-16 index `unit`.
qsizetype characterOfUnit(QStringView text, qsizetype unit);

// The text's characters one by one.
QStringList charactersOf(QStringView text);

// The first `n` characters, the last `n` characters, and the characters
// from `start` on (`n` of them; all when `n` is negative).
QString leftCharacters(QStringView text, qsizetype n);
QString rightCharacters(QStringView text, qsizetype n);
QString middleCharacters(QStringView text, qsizetype start, qsizetype n = -1);

}  // namespace qoz::language
