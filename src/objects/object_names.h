#pragma once

#include <QString>
#include <QStringView>

// How a program's text names windows and controls: the comparison of names,
// the cut of a property reference at its "の", and what follows a kind word.
// Pure text rules, no window in sight, so that they can be tested as tables.
namespace qoz::objects {

// The key two object names are compared by: letter case and character width
// folded (ボタン1, ボタン１ and ﾎﾞﾀﾝ1 are one name), nothing else.
QString ObjectNameKey(const QString& name);

// A control's name as it is registered: trimmed, in full width (ボタン1 is
// listed as ボタン１).
QString RegisteredControlName(const QString& name);

// A property reference cut at its first "の" that is neither the first
// character nor inside （）or 「」: ボタン1の内容 gives owner ボタン1 and
// property 内容. `found` is false when there is no such "の".
struct PropertyReferenceText {
    bool found = false;
    QString owner;
    QString property;
};
PropertyReferenceText SplitPropertyReference(const QString& text);

// The position (1-based) of the next "の" after `after` by the same rule, or 0.
int NextQualifier(const QString& text, int after);

// What follows a kind word in a name used to find an object. Only nothing, a
// number as written or a bracketed expression make the name an object's: so
// ボタンＡ or ウィンドウ数 are names of the program's own (variables), never
// objects made on the way.
enum class NameRest { Empty, Number, Expression, Other };
NameRest ClassifyNameRest(QStringView rest);

}  // namespace qoz::objects
