#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// Helpers for list items and table cells. A list separates its items with
// "," ("、" and "，" count as ","), a table its rows with CR LF; a cell that
// must hold those characters itself carries them escaped.
namespace qoz::language {

// Replaces, in this order, "、" by "{//}", "," by "{**}", "，" by "{*/}" and
// every CR LF by "{*n}". A lone CR or LF is left as it is.
QString EscapeField(QStringView text);

// Replaces, in this order, "{//}" by "、", "{**}" by ",", "{*/}" by "，" and
// "{*n}" by CR LF. The escapes themselves are not escaped, so a text that
// already held "{**}" before EscapeField comes back with "," instead.
QString UnescapeField(QStringView text);

// The items as a list: each one that is not a number escaped (EscapeField),
// so an item holding "," stays one; `after` follows every item.
QString EscapedList(const QStringList& items, QStringView after = {});

// 1-based position of the n-th occurrence of `part` in `text` (exact
// comparison; each search starts one character after the previous hit, so
// occurrences may overlap); 0 when there are fewer than n, when n < 1 or
// when `part` is empty.
int FindNthOccurrence(QStringView text, QStringView part, int n);

}  // namespace qoz::language
