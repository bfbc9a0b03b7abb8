/*
 * Keeps a per-container Tab order in a dynamic Qt property on each control and walks that order
 * when Tab is pressed. Only widgets that carry the property take part, so a control enters the
 * order through PlaceLastInTabOrder or SetTabIndex. Every change rebuilds the container's sorted
 * list, splices the control in and renumbers 0..n-1, so the numbers stay dense.
 * FocusNextInTabOrder flattens the window's containers depth first, drops controls Tab cannot
 * reach, and steps from the focused one with wrap-around.
 */
#include "objects/tab_order.h"

#include <QApplication>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace qoz::objects {

namespace {

// The presence of this property, not its value, marks a control as ordered.
constexpr char TabIndexProperty[] = "qozletTabIndex";

bool inTabOrder(const QWidget* widget)
{
    return widget->property(TabIndexProperty).isValid();
}

// The ordered controls directly inside `container`.
std::vector<QWidget*> orderedChildren(const QWidget* container)
{
    std::vector<QWidget*> children;
    for (QObject* child : container->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && !widget->isWindow() && inTabOrder(widget)) children.push_back(widget);
    }
    // stable_sort keeps children with equal numbers in children() order, which matters while a
    // control briefly holds 0 before renumbering.
    std::stable_sort(children.begin(), children.end(), [](const QWidget* a, const QWidget* b) {
        return a->property(TabIndexProperty).toInt() < b->property(TabIndexProperty).toInt();
    });
    return children;
}

void renumber(const std::vector<QWidget*>& controls)
{
    // Rewrites 0..n-1 in list order, so any gaps or duplicates left by a move disappear.
    for (size_t i = 0; i < controls.size(); ++i) controls[i]->setProperty(TabIndexProperty, int(i));
}

// Depth first: a container's own place, then what it holds.
void collect(const QWidget* container, std::vector<QWidget*>& order)
{
    for (QWidget* control : orderedChildren(container)) {
        order.push_back(control);
        // Recursion also visits controls that hold nothing; those without ordered children add
        // nothing.
        collect(control, order);
    }
}

bool reachedByTab(const QWidget* widget)
{
    // The focus policy must include TabFocus, so a control that takes focus only by click is
    // skipped.
    return widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus);
}

}  // namespace

void PlaceLastInTabOrder(QWidget* control)
{
    // The temporary 0 makes orderedChildren see the control (it must carry the property) before it
    // is erased and appended. The control must have a parent widget.
    control->setProperty(TabIndexProperty, 0);
    std::vector<QWidget*> siblings = orderedChildren(control->parentWidget());
    std::erase(siblings, control);
    siblings.push_back(control);
    renumber(siblings);
}

int TabIndexOf(const QWidget* control)
{
    if (!control->parentWidget() || !inTabOrder(control)) return 0;
    const std::vector<QWidget*> siblings = orderedChildren(control->parentWidget());
    // Position in the sorted list; because renumber keeps the numbers dense, this equals the
    // stored number.
    return int(std::find(siblings.begin(), siblings.end(), control) - siblings.begin());
}

void SetTabIndex(QWidget* control, int index)
{
    if (!control->parentWidget() || index < 0) return;
    control->setProperty(TabIndexProperty, 0);
    std::vector<QWidget*> siblings = orderedChildren(control->parentWidget());
    std::erase(siblings, control);
    // An index beyond the end clamps, e.g. with 3 siblings left after the erase, index 7 inserts
    // at 3, last.
    siblings.insert(siblings.begin() + std::min<size_t>(size_t(index), siblings.size()), control);
    renumber(siblings);
}

bool FocusNextInTabOrder(QWidget* window, bool next)
{
    std::vector<QWidget*> order;
    collect(window, order);
    std::erase_if(order, [](const QWidget* widget) { return !reachedByTab(widget); });
    if (order.empty()) return false;
    // The focus may sit on a part of a control (the editor of a combo box).
    const QWidget* focused = QApplication::focusWidget();
    auto at = order.end();
    for (const QWidget* widget = focused; widget && at == order.end(); widget = widget->parentWidget())
        at = std::find(order.begin(), order.end(), widget);
    size_t place = 0;
    if (at != order.end()) {
        const size_t now = size_t(at - order.begin());
        // Wraps around: with 4 entries, next from 3 gives 0 and previous from 0 gives 3.
        place = next ? (now + 1) % order.size() : (now + order.size() - 1) % order.size();
    } else if (!next) {
        // When the focus is outside the order, next starts at the first control and previous at
        // the last.
        place = order.size() - 1;
    }
    order[place]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

}  // namespace qoz::objects
