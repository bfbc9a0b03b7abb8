#include "language/number_text.h"
#include "objects/property_support.h"

#include <QCheckBox>
#include <QLineEdit>

#include <limits>

// The properties of the simple controls' own: a check box's mark, a text
// box's lock and length limit.
namespace qoz::objects {

using interpreter::HandlerContext;

namespace {

// 0 clear, 1 ticked, 2 grey.
QString readCheck(PropertyTarget& target, HandlerContext&, const QString&)
{
    auto* box = qobject_cast<QCheckBox*>(target.object.widget.data());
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
    const double n = language::TextToNumber(value);
    if (n == 2) {
        box->setTristate(true);
        box->setCheckState(Qt::PartiallyChecked);
    } else {
        box->setCheckState(n != 0 ? Qt::Checked : Qt::Unchecked);
    }
}

QString readInputLock(PropertyTarget& target, HandlerContext&, const QString&)
{
    auto* edit = qobject_cast<QLineEdit*>(target.object.widget.data());
    return flagText(edit && edit->isReadOnly());
}
void writeInputLock(PropertyTarget& target, HandlerContext&, const QString& value)
{
    if (auto* edit = qobject_cast<QLineEdit*>(target.object.widget.data())) edit->setReadOnly(isOn(value));
}

// 0 is no limit, which the box holds as the largest length it takes.
QString readLengthLimit(PropertyTarget& target, HandlerContext&, const QString&)
{
    auto* edit = qobject_cast<QLineEdit*>(target.object.widget.data());
    if (!edit || edit->maxLength() == std::numeric_limits<int>::max()) return QStringLiteral("0");
    return QString::number(edit->maxLength());
}
void writeLengthLimit(PropertyTarget& target, HandlerContext&, const QString& value)
{
    auto* edit = qobject_cast<QLineEdit*>(target.object.widget.data());
    qint32 limit = 0;
    if (!edit || !language::ToInt32(language::TextToNumber(value), limit) || limit < 0) return;
    edit->setMaxLength(limit == 0 ? std::numeric_limits<int>::max() : limit);
}

constexpr ObjectPropertyRow CheckBox[] = {
    {u"チェック", &readCheck, &writeCheck},
};

constexpr ObjectPropertyRow TextBox[] = {
    {u"入力ロック", &readInputLock, &writeInputLock},
    {u"制限文字数", &readLengthLimit, &writeLengthLimit},
};

}  // namespace

std::span<const ObjectPropertyRow> CheckBoxRows()
{
    return CheckBox;
}

std::span<const ObjectPropertyRow> TextBoxRows()
{
    return TextBox;
}

}  // namespace qoz::objects
