/*
 * Reads and changes the items of a list box or a drop-down through one set of functions that test
 * the widget's class on each call. Any other widget has zero items and no current item. A sorted
 * mark set by SetKeepsSorted makes AppendItems insert at a binary-searched place, or merge and
 * rebuild when several items come at once, and makes ReplaceItems sort first. Drop-down changes
 * are made under a QSignalBlocker, whereas list box changes and SetCurrentItem are not blocked.
 * Sorting folds letter case and is stable.
 */
#include "objects/list_items.h"

#include <QComboBox>
#include <QListWidget>
#include <QSet>
#include <QSignalBlocker>

#include <algorithm>

namespace qoz::objects {

namespace {

// Where ソート keeps its mark: a drop-down has no sorting of its own, and a
// list box's sorts in code order, not with letter case folded.
constexpr const char* SortedMark = "qozKeepsSorted";

const QListWidget* listOf(const QWidget& widget)
{
    return qobject_cast<const QListWidget*>(&widget);
}
QListWidget* listOf(QWidget& widget)
{
    return qobject_cast<QListWidget*>(&widget);
}
const QComboBox* comboOf(const QWidget& widget)
{
    return qobject_cast<const QComboBox*>(&widget);
}
QComboBox* comboOf(QWidget& widget)
{
    return qobject_cast<QComboBox*>(&widget);
}

bool sortsBefore(const QString& a, const QString& b)
{
    // "apple" sorts before "Banana". "ABC" and "abc" compare equal, so neither sorts before the
    // other.
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

// The place a text goes in a sorted list: after the items equal to it.
int sortedPlace(const QWidget& widget, const QString& text)
{
    // A binary search for the upper bound. Inserting "b" into ["a","b","b","c"]: middle 2 gives
    // low 3, then middle 3 gives high 3, so the place is 3.
    int low = 0;
    int high = ItemCount(widget);
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (sortsBefore(text, ItemText(widget, middle)))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

// The program's own changes to a drop-down's items are no choice of the
// user's: a drop-down that Qt gives a current item as its first one comes,
// or takes it away as it goes, tells nobody.
void insertAt(QWidget& widget, int row, const QStringList& texts)
{
    if (QListWidget* list = listOf(widget)) {
        list->insertItems(row, texts);
    } else if (QComboBox* combo = comboOf(widget)) {
        const QSignalBlocker quiet(combo);
        combo->insertItems(row, texts);
    }
}

void sortTexts(QStringList& texts)
{
    // stable_sort keeps texts that are equal under case folding in their existing order.
    std::stable_sort(texts.begin(), texts.end(), sortsBefore);
}

// The items put in anew with `current` the current one, telling nobody: a
// drop-down's choice made here is no choice of the user's.
void setItemsQuietly(QWidget& widget, const QStringList& items, int current)
{
    if (QListWidget* list = listOf(widget)) {
        list->clear();
        list->addItems(items);
        // After clear, a current of -1 leaves the list box with no current row.
        if (current >= 0) list->setCurrentRow(current, QItemSelectionModel::ClearAndSelect);
    } else if (QComboBox* combo = comboOf(widget)) {
        const QSignalBlocker quiet(combo);
        combo->clear();
        combo->addItems(items);
        combo->setCurrentIndex(current);
    }
}

}  // namespace

int ItemCount(const QWidget& widget)
{
    if (const QListWidget* list = listOf(widget)) return list->count();
    if (const QComboBox* combo = comboOf(widget)) return combo->count();
    return 0;
}

QString ItemText(const QWidget& widget, int position)
{
    if (const QListWidget* list = listOf(widget)) {
        const QListWidgetItem* item = list->item(position);
        return item ? item->text() : QString();
    }
    if (const QComboBox* combo = comboOf(widget)) return combo->itemText(position);
    return QString();
}

QStringList ItemTexts(const QWidget& widget)
{
    QStringList texts;
    const int count = ItemCount(widget);
    texts.reserve(count);
    for (int i = 0; i < count; ++i) texts.append(ItemText(widget, i));
    return texts;
}

int CurrentItem(const QWidget& widget)
{
    if (const QListWidget* list = listOf(widget)) return list->currentRow();
    if (const QComboBox* combo = comboOf(widget)) return combo->currentIndex();
    return -1;
}

void SetCurrentItem(QWidget& widget, int position)
{
    // An out-of-range request is ignored, e.g. 5 with three items; -1 clears the choice.
    if (position < -1 || position >= ItemCount(widget)) return;
    if (QListWidget* list = listOf(widget)) {
        if (position < 0) {
            // Both the selection and the current item are cleared, since in multi-selection rows
            // can stay selected without a current item.
            list->clearSelection();
            list->setCurrentItem(nullptr);
        } else {
            list->setCurrentRow(position, QItemSelectionModel::ClearAndSelect);
        }
    } else if (QComboBox* combo = comboOf(widget)) {
        combo->setCurrentIndex(position);
    }
}

void AppendItems(QWidget& widget, const QStringList& texts)
{
    // An empty batch changes nothing.
    if (texts.isEmpty()) return;
    if (!KeepsSorted(widget)) {
        insertAt(widget, ItemCount(widget), texts);
        return;
    }
    if (texts.size() == 1) {
        insertAt(widget, sortedPlace(widget, texts.first()), texts);
        return;
    }
    // Many at once: sorted together, the list rebuilt in one go with its
    // current item kept.
    const int current = CurrentItem(widget);
    const QString currentText = current >= 0 ? ItemText(widget, current) : QString();
    // The old current item is found again by its text, so the first item with that text becomes
    // current after the sort.
    QStringList all = ItemTexts(widget) + texts;
    sortTexts(all);
    setItemsQuietly(widget, all, current >= 0 ? static_cast<int>(all.indexOf(currentText)) : -1);
}

void ReplaceItems(QWidget& widget, const QStringList& texts)
{
    QStringList items = texts;
    if (KeepsSorted(widget)) sortTexts(items);
    // The items go in with no current item. The choice of item 0 that follows is not blocked.
    setItemsQuietly(widget, items, -1);
    // Choosing item 0 is the program's choice, and heard as one.
    SetCurrentItem(widget, items.isEmpty() ? -1 : 0);
}

bool RemoveItem(QWidget& widget, int position)
{
    // Out of range returns false and removes nothing.
    if (position < 0 || position >= ItemCount(widget)) return false;
    if (QListWidget* list = listOf(widget)) {
        // takeItem gives up ownership of the item, so it must be deleted here.
        delete list->takeItem(position);
    } else if (QComboBox* combo = comboOf(widget)) {
        const QSignalBlocker quiet(combo);
        combo->removeItem(position);
    }
    return true;
}

bool KeepsSorted(const QWidget& widget)
{
    // A widget never marked reads as unsorted.
    return widget.property(SortedMark).toBool();
}

void SetKeepsSorted(QWidget& widget, bool sorted)
{
    widget.setProperty(SortedMark, sorted);
    // Turning sorting off keeps the present order. Fewer than two items need no sort.
    if (!sorted || ItemCount(widget) < 2) return;
    const int current = CurrentItem(widget);
    const QString currentText = current >= 0 ? ItemText(widget, current) : QString();
    QStringList items = ItemTexts(widget);
    sortTexts(items);
    setItemsQuietly(widget, items, current >= 0 ? static_cast<int>(items.indexOf(currentText)) : -1);
}

bool ChoosesSeveral(const QWidget& widget)
{
    const QListWidget* list = listOf(widget);
    // ExtendedSelection is the multi-choice mode; a drop-down always reads false.
    return list && list->selectionMode() == QAbstractItemView::ExtendedSelection;
}

void SetChoosesSeveral(QWidget& widget, bool several)
{
    if (QListWidget* list = listOf(widget))
        list->setSelectionMode(several ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void ChooseItems(QWidget& widget, const QStringList& texts)
{
    // Every item whose text is in the set counts, duplicates included. In multi-choice mode they
    // are added to the selection already there, and the last match becomes current; otherwise the
    // last match alone becomes current.
    const QSet<QString> wanted(texts.begin(), texts.end());
    QListWidget* list = listOf(widget);
    const bool several = ChoosesSeveral(widget);
    int last = -1;
    const int count = ItemCount(widget);
    for (int i = 0; i < count; ++i) {
        if (!wanted.contains(ItemText(widget, i))) continue;
        last = i;
        if (several) list->item(i)->setSelected(true);
    }
    // No match changes nothing.
    if (last < 0) return;
    if (list && several)
        list->setCurrentRow(last, QItemSelectionModel::Select);
    else
        SetCurrentItem(widget, last);
}

QStringList ChosenTexts(const QWidget& widget)
{
    QStringList chosen;
    // A list box gives all selected rows in order. A drop-down gives its current text, or an empty
    // list when none is chosen.
    if (const QListWidget* list = listOf(widget)) {
        const int count = list->count();
        for (int i = 0; i < count; ++i)
            if (list->item(i)->isSelected()) chosen.append(list->item(i)->text());
    } else if (CurrentItem(widget) >= 0) {
        chosen.append(ItemText(widget, CurrentItem(widget)));
    }
    return chosen;
}

int FindItemByPrefix(const QWidget& widget, const QString& prefix)
{
    const int count = ItemCount(widget);
    // The first match wins, ignoring case: "ap" finds "Apple".
    for (int i = 0; i < count; ++i)
        if (ItemText(widget, i).startsWith(prefix, Qt::CaseInsensitive)) return i;
    return -1;
}

}  // namespace qoz::objects
