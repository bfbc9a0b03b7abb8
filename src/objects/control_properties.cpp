/*
 * Reads and writes チェック for check boxes and option buttons through the row tables returned at the
 * end; a widget of the wrong kind reads as unmarked.
 */
#include "language/number_text.h"
#include "objects/property_support.h"
#include "objects/simple_controls.h"

#include <QCheckBox>
#include <QRadioButton>

// The mark of a check box and of an option button.
namespace qoz::objects {

using interpreter::HandlerContext;

namespace {

// 0 clear, 1 ticked, 2 grey.
QString readCheck(PropertyTarget& target, HandlerContext&, const QString&)
{
    auto* box = qobject_cast<QCheckBox*>(target.object.widget.data());
    // A widget that is not a check box reads as cleared.
    if (!box) return QStringLiteral("0");
    switch (box->checkState()) {
    case Qt::PartiallyChecked:
        return QStringLiteral("2");
    case Qt::Checked:
        return QStringLiteral("1");
    case Qt::Unchecked:
        break;
    }
    return QStringLiteral("0");
}
void writeCheck(PropertyTarget& target, HandlerContext&, const QString& value)
{
    auto* box = qobject_cast<QCheckBox*>(target.object.widget.data());
    if (!box) return;
    // For example, 2 makes the box tri-state and grey, 5 or -1 tick it, and 0 clears it. Tri-state
    // is not switched off here, so a later 0 or 1 leaves it enabled.
    const double n = language::TextToNumber(value);
    if (n == 2) {
        box->setTristate(true);
        box->setCheckState(Qt::PartiallyChecked);
    } else {
        box->setCheckState(n != 0 ? Qt::Checked : Qt::Unchecked);
    }
}

// "1" or "0"; any non-zero number selects it, which takes the mark from
// the other option buttons of its container.
QString readOptionCheck(PropertyTarget& target, HandlerContext&, const QString&)
{
    auto* option = qobject_cast<QRadioButton*>(target.object.widget.data());
    return flagText(option && option->isChecked());
}
void writeOptionCheck(PropertyTarget& target, HandlerContext&, const QString& value)
{
    // A widget that is not a radio button makes the write do nothing.
    if (auto* option = qobject_cast<QRadioButton*>(target.object.widget.data())) SetOptionChecked(option, isOn(value));
}

constexpr ObjectPropertyRow CheckBox[] = {
    {u"チェック", &readCheck, &writeCheck},
};

constexpr ObjectPropertyRow OptionButton[] = {
    {u"チェック", &readOptionCheck, &writeOptionCheck},
};

}  // namespace

std::span<const ObjectPropertyRow> OptionButtonRows()
{
    return OptionButton;
}

std::span<const ObjectPropertyRow> CheckBoxRows()
{
    return CheckBox;
}

}  // namespace qoz::objects
