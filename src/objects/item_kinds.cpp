/*
 * Finds a kind's item row through its descriptor, and splits a list given to 追加 into the elements
 * added one by one.
 */
#include "objects/item_kinds.h"

#include "language/list_text.h"
#include "language/text_helpers.h"
#include "objects/kind_descriptor.h"

namespace qoz::objects {

const ItemKindRow* ItemKindOf(ObjectKind kind)
{
    return DescriptorOf(kind).items;
}

QStringList SplitEntries(const QString& list)
{
    const QString folded = language::FoldListSeparators(list);
    // A single CRLF anywhere makes it a list of lines: "a,b\r\nc" gives "a,b" and "c".
    const bool lines = folded.contains(QStringLiteral("\r\n"));
    QStringList entries = folded.split(lines ? QStringLiteral("\r\n") : QStringLiteral(","));
    for (QString& entry : entries) entry = language::UnescapeField(entry);
    return entries;
}

}  // namespace qoz::objects
