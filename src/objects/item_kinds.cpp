#include "objects/item_kinds.h"

#include "language/list_text.h"
#include "language/text_helpers.h"

#include <algorithm>
#include <array>

namespace qoz::objects {

namespace {

// The kinds made so far hold no items. The list-type controls add their
// rows here as they come.
constexpr std::array<ItemKindRow, 0> ItemKindRows{};

}  // namespace

const ItemKindRow* ItemKindOf(ObjectKind kind)
{
    const auto row = std::find_if(
        ItemKindRows.begin(), ItemKindRows.end(), [kind](const ItemKindRow& r) { return r.kind == kind; });
    return row == ItemKindRows.end() ? nullptr : &*row;
}

QStringList SplitEntries(const QString& list)
{
    const QString folded = language::FoldListSeparators(list);
    const bool lines = folded.contains(QStringLiteral("\r\n"));
    QStringList entries = folded.split(lines ? QStringLiteral("\r\n") : QStringLiteral(","));
    for (QString& entry : entries) entry = language::UnescapeField(entry);
    return entries;
}

}  // namespace qoz::objects
