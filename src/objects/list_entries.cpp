// 追加 and 消せ of the items of a list box and of the two drop-downs.

#include "objects/item_kinds.h"
#include "objects/list_items.h"
#include "objects/program_object.h"

namespace qoz::objects {

namespace {

bool addEntry(interpreter::HandlerContext&, ItemTarget& target, const QString& value, const QString&, const QString&)
{
    if (target.object.widget) AddListEntry(*target.object.widget, value);
    return true;
}

void removeItem(interpreter::HandlerContext&, ItemTarget& target, int position)
{
    if (target.object.widget) RemoveItem(*target.object.widget, position);
}

}  // namespace

void AddListEntry(QWidget& widget, const QString& value)
{
    if (!value.contains(QStringLiteral("\r\n"))) {
        AppendItems(widget, {value});
        return;
    }
    // The lines go in as one batch, the items already there staying.
    AppendItems(widget, value.split(QStringLiteral("\r\n")));
    SetCurrentItem(widget, 0);
}

const ItemKindRow ListItemKind = {&addEntry, nullptr, &removeItem};

}  // namespace qoz::objects
