/*
 * Implements the エンター and キャンセル properties of a push button, and the lookups a window makes when
 * Enter or Escape reaches it. Enter uses Qt's default-button flag and cancel a dynamic property on
 * the button. The writers clear the mark on every button of the same window before setting it, and
 * the lookups take the first marked button found.
 */
#include "objects/button_keys.h"
#include "objects/property_support.h"

#include <QPushButton>
#include <QVariant>

// A button's own properties: whether Enter or Escape presses it. A window
// has one of each at most: marking a button takes the mark from the other.
namespace qoz::objects {

using interpreter::HandlerContext;

namespace {

// An unset property reads as false, so a button that was never marked is not a cancel button.
constexpr char CancelKey[] = "qozCancelButton";

bool isCancel(const QPushButton* button)
{
    return button->property(CancelKey).toBool();
}

bool pressable(const QPushButton* button, const QWidget* window)
{
    return button && button->isEnabled() && button->isVisibleTo(window);
}

QPushButton* markedButton(QWidget* window, bool (*marked)(const QPushButton*))
{
    // Only the first marked button counts: if it is disabled or hidden, the answer is nullptr
    // rather than a later marked button.
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (marked(button)) return pressable(button, window) ? button : nullptr;
    return nullptr;
}

QString readEnter(PropertyTarget& target, HandlerContext&, const QString&)
{
    auto* button = qobject_cast<QPushButton*>(target.object.widget.data());
    return flagText(button && button->isDefault());
}
void writeEnter(PropertyTarget& target, HandlerContext&, const QString& value)
{
    auto* button = qobject_cast<QPushButton*>(target.object.widget.data());
    if (!button) return;
    const bool on = isOn(value);
    // Turning the mark on first clears it from every button of the window, this one included;
    // turning it off touches only this button.
    if (on)
        for (QPushButton* other : button->window()->findChildren<QPushButton*>()) other->setDefault(false);
    button->setDefault(on);
}

QString readCancel(PropertyTarget& target, HandlerContext&, const QString&)
{
    auto* button = qobject_cast<QPushButton*>(target.object.widget.data());
    return flagText(button && isCancel(button));
}
void writeCancel(PropertyTarget& target, HandlerContext&, const QString& value)
{
    auto* button = qobject_cast<QPushButton*>(target.object.widget.data());
    if (!button) return;
    const bool on = isOn(value);
    if (on)
        for (QPushButton* other : button->window()->findChildren<QPushButton*>()) other->setProperty(CancelKey, false);
    button->setProperty(CancelKey, on);
}

constexpr ObjectPropertyRow Button[] = {
    {u"エンター", &readEnter, &writeEnter},
    {u"キャンセル", &readCancel, &writeCancel},
};

}  // namespace

QPushButton* EnterButtonOf(QWidget* window)
{
    if (auto* focused = qobject_cast<QPushButton*>(window->focusWidget()); pressable(focused, window)) return focused;
    return markedButton(window, [](const QPushButton* button) { return button->isDefault(); });
}

QPushButton* CancelButtonOf(QWidget* window)
{
    return markedButton(window, &isCancel);
}

std::span<const ObjectPropertyRow> ButtonRows()
{
    return Button;
}

}  // namespace qoz::objects
