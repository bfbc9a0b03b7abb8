#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The items of a list box or a drop-down (リスト, 選択リスト, 入力選択リスト)
// as the program counts them: from 0, the current item −1 when none is.
// Every change is one batch of the widget's model, so a list filled with a
// hundred thousand items is laid out once, and an item is read by its
// number without walking the list.
namespace qoz::objects {

int ItemCount(const QWidget& widget);
QString ItemText(const QWidget& widget, int position);
QStringList ItemTexts(const QWidget& widget);

int CurrentItem(const QWidget& widget);
// −1 clears the choice; a position that is not there changes nothing.
void SetCurrentItem(QWidget& widget, int position);

// Appended at the end, or each at its place while the list keeps itself
// sorted.
void AppendItems(QWidget& widget, const QStringList& texts);
// All items replaced at once; item 0 becomes the current one.
void ReplaceItems(QWidget& widget, const QStringList& texts);
// False when no item is at the position.
bool RemoveItem(QWidget& widget, int position);

// ソート: a list that keeps itself sorted (letter case folded) sorts what it
// holds as it is told to.
bool KeepsSorted(const QWidget& widget);
void SetKeepsSorted(QWidget& widget, bool sorted);

// 複数選択: several items chosen with Shift and Ctrl. A drop-down shows one
// item and never takes more.
bool ChoosesSeveral(const QWidget& widget);
void SetChoosesSeveral(QWidget& widget, bool several);
// Every item whose text is one of `texts` is chosen (all of them only where
// several may be); the last one found becomes the current item.
void ChooseItems(QWidget& widget, const QStringList& texts);
// The texts of the chosen items, in the list's order.
QStringList ChosenTexts(const QWidget& widget);

// The first item whose text begins with `prefix` (letter case folded),
// from the top, or −1.
int FindItemByPrefix(const QWidget& widget, const QString& prefix);

}  // namespace qoz::objects
