#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// Bracket-aware searching used throughout the language. Positions are
// 1-based character (UTF-16) positions; 0 means "not found".
namespace qoz::language {

// Bracket pairs used by the searches; openers and closers pair by position.
inline constexpr QStringView CallBrackets{u"（「"};
inline constexpr QStringView CallBracketsClose{u"）」"};
inline constexpr QStringView AllBrackets{u"（(［「"};
inline constexpr QStringView AllBracketsClose{u"）)］」"};

// True when `position` lies inside one of the balanced bracket pairs.
bool IsInsideBrackets(QStringView text, int position, QStringView openers, QStringView closers);

// First occurrence of `find` after position `start` (0 searches from the
// beginning) that is not inside "（「" / "）」".
int FindOutsideBrackets(QStringView text, QStringView find, int start = 0);

// Last occurrence of `find` at or before `start` (-1: the end of the text)
// that is not inside "（(［「" / "）)］」".
int FindLastOutsideBrackets(QStringView text, QStringView find, int start = -1);

// The text between opener and closer when it begins and ends with them.
QString StripDelimiters(const QString& text, QStringView opener, QStringView closer);

// Every "、" and "，" becomes ",".
QString FoldListSeparators(QString text);

// Occurrences of `find`, overlapping ones included.
int CountOccurrences(QStringView text, QStringView find);

// Removes half-width and full-width spaces at both ends.
QString trimSpaces(QStringView text);

}  // namespace qoz::language

namespace qoz::language {

// Position of the first list separator ("," "、" "，") after position `start`
// that is not inside "（" "）" or "「" "」"; 0 when there is none.
int NextListSeparator(QStringView text, int start = 0);

// The positions of all the separators NextListSeparator finds one by one, in
// one reading of the text.
QList<int> ListSeparatorPositions(QStringView text);

}  // namespace qoz::language
