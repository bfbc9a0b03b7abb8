#include "menus/menu_properties.h"

#include "objects/property_support.h"

namespace qoz::menus {

using interpreter::HandlerContext;

namespace {

using objects::flagText;
using objects::isOn;

QString readCheck(MenuTarget& target, HandlerContext&, const QString&)
{
    return flagText(target.entry.check);
}
void writeCheck(MenuTarget& target, HandlerContext&, const QString& value)
{
    target.entry.check = isOn(value);
    if (!target.entry.action) return;
    target.entry.action->setCheckable(true);
    target.entry.action->setChecked(target.entry.check);
}

QString readEnable(MenuTarget& target, HandlerContext&, const QString&)
{
    return flagText(target.entry.enable);
}
void writeEnable(MenuTarget& target, HandlerContext&, const QString& value)
{
    target.entry.enable = isOn(value);
    if (target.entry.action) target.entry.action->setEnabled(target.entry.enable);
}

// Hiding and showing again is the same entry in the same place, still
// chosen by the same procedure.
QString readVisible(MenuTarget& target, HandlerContext&, const QString&)
{
    return flagText(target.entry.visible);
}
void writeVisible(MenuTarget& target, HandlerContext&, const QString& value)
{
    target.entry.visible = isOn(value);
    if (target.entry.action) target.entry.action->setVisible(target.entry.visible);
}

// The caption shown changes; the entry keeps the name and path it was made
// with, so the program goes on naming it so.
QString readName(MenuTarget& target, HandlerContext&, const QString&)
{
    return target.entry.text;
}
void writeName(MenuTarget& target, HandlerContext&, const QString& value)
{
    if (target.entry.action) target.entry.action->setText(value);
}

constexpr QStringView Names[] = {u"メニュー"};
constexpr MenuEntryKind::Row Rows[] = {
    {u"チェック", &readCheck, &writeCheck},
    {u"有効", &readEnable, &writeEnable},
    {u"表示", &readVisible, &writeVisible},
    {u"名前", &readName, &writeName},
};

}  // namespace

const MenuEntryKind& MenuKind()
{
    static const MenuEntryKind kind(Names, Rows);
    return kind;
}

}  // namespace qoz::menus
