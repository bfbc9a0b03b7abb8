/*
 * Counts and slices text by characters rather than UTF-16 units: a high surrogate followed by a
 * low surrogate is one character, and any other unit, a lone surrogate included, is one character.
 * Every function walks from the start of the text, so its cost grows with the position asked for.
 */
#include "language/characters.h"

namespace qoz::language {

namespace {

// Whether the character beginning at `unit` takes two units.
bool isPairAt(QStringView text, qsizetype unit)
{
    // The bound check makes a high surrogate at the end of the text count alone.
    return unit + 1 < text.size() && text[unit].isHighSurrogate() && text[unit + 1].isLowSurrogate();
}

}  // namespace

qsizetype characterCount(QStringView text)
{
    qsizetype count = 0;
    // Example: "a" followed by a surrogate pair is 3 units but 2 characters.
    for (qsizetype unit = 0; unit < text.size(); unit += isPairAt(text, unit) ? 2 : 1) ++count;
    return count;
}

qsizetype unitOfCharacter(QStringView text, qsizetype n)
{
    qsizetype unit = 0;
    // A count n past the end stops at text.size(), and n of 0 or less gives 0.
    for (qsizetype k = 0; k < n && unit < text.size(); ++k) unit += isPairAt(text, unit) ? 2 : 1;
    return unit;
}

qsizetype characterOfUnit(QStringView text, qsizetype unit)
{
    qsizetype character = 0;
    for (qsizetype at = 0; at < text.size(); ++character) {
        const qsizetype next = at + (isPairAt(text, at) ? 2 : 1);
        // A unit in the second half of a pair maps to that pair's character; a unit at or past the
        // end gives the character count.
        if (unit < next) return character;
        at = next;
    }
    return character;
}

QStringList charactersOf(QStringView text)
{
    QStringList characters;
    for (qsizetype unit = 0; unit < text.size();) {
        const qsizetype length = isPairAt(text, unit) ? 2 : 1;
        characters.append(text.mid(unit, length).toString());
        unit += length;
    }
    return characters;
}

QString leftCharacters(QStringView text, qsizetype n)
{
    return text.left(unitOfCharacter(text, n)).toString();
}

QString rightCharacters(QStringView text, qsizetype n)
{
    const qsizetype count = characterCount(text);
    // A negative n makes count - n exceed the count, so unitOfCharacter stops at the end and the
    // result is empty.
    if (n >= count) return text.toString();
    return text.mid(unitOfCharacter(text, count - n)).toString();
}

QString middleCharacters(QStringView text, qsizetype start, qsizetype n)
{
    const qsizetype from = unitOfCharacter(text, start);
    const QStringView rest = text.mid(from);
    // A negative n takes the rest of the text, and a start past the end gives an empty result.
    return n < 0 ? rest.toString() : rest.left(unitOfCharacter(rest, n)).toString();
}

}  // namespace qoz::language
