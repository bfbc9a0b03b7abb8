/*
 * Reads and writes a property of one item of a control, where the item is named inside the
 * property's name. The kind's ItemPropertyKind splits the name into a reference and the item's
 * property, and may pass it on to a part's kind. The reference is then turned into a position, and
 * the property's row is found in a table built once per kind. Working out the reference can run
 * the program's procedures, so each step keeps the object's id and looks the object up again
 * before using it.
 */
#include "objects/item_properties.h"

#include "interpreter/message_reporting.h"
#include "interpreter/value_resolver.h"
#include "language/list_text.h"
#include "language/number_text.h"
#include "language/text_helpers.h"
#include "objects/object_names.h"
#include "platform/message_box_style.h"

#include <memory>
#include <vector>

namespace qoz::objects {

using interpreter::HandlerContext;
using runtime::Message;

namespace {

constexpr QStringView Counted = u"番目";
constexpr QStringView Selected = u"選択";

// An item reference taken apart: the reference as written and the item's
// property.
struct ItemReference {
    bool found = false;
    QString reference;
    QString property;
};

ItemReference splitReference(const ItemPropertyKind& kind, const QString& property)
{
    if (kind.positionsOnly) {
        const qsizetype at = property.indexOf(QStringLiteral("番目の"));
        // "2番目の名前" gives at 1, reference "2番目" and property "名前"; a "番目の" at the very start, or
        // none at all, names no item.
        if (at <= 0) return {};
        return {true, property.left(at + Counted.size()).trimmed(), property.mid(at + 3).trimmed()};
    }
    // Other kinds split at the first の like any property reference, so the reference may be a key
    // or 選択.
    const PropertyReferenceText cut = SplitPropertyReference(property);
    if (!cut.found) return {};
    return {true, cut.owner.trimmed(), cut.property.trimmed()};
}

// The kind the reference names an item of: the control's own items, or a
// part of it the property begins with (the property is cut to the part's).
const ItemPropertyKind& namedKind(const ItemPropertyKind& kind, QString& property)
{
    // partOf may shorten `property` in place, so the caller reads the part's own property from it
    // afterwards.
    if (kind.partOf)
        if (const ItemPropertyKind* part = kind.partOf(property)) return *part;
    return kind;
}

const interpreter::PropertyTable<ItemPropertyTarget>& tableOf(const ItemPropertyKind& kind)
{
    // One table per kind that has items, kept for the process.
    static std::vector<
        std::pair<const ItemPropertyKind*, std::unique_ptr<interpreter::PropertyTable<ItemPropertyTarget>>>>
        tables;
    // Tables are found by the kind's address with a linear search. Each is held through
    // unique_ptr, so a reference already handed out stays valid when the vector grows.
    for (const auto& [owner, table] : tables)
        if (owner == &kind) return *table;
    // Built from kind.rows() the first time a property of that kind is asked for.
    tables.emplace_back(&kind, std::make_unique<interpreter::PropertyTable<ItemPropertyTarget>>(kind.rows()));
    return *tables.back().second;
}

// The item's position, or 0 after 108 has been reported. Working the
// reference out may run the program's procedures: `object` is looked up
// again by the caller.
int positionOf(HandlerContext& context, PropertyTarget& target, const ItemPropertyKind& kind, const QString& reference)
{
    const ObjectId id = target.object.id;
    // 選択 means the selected item only for kinds that can report one; for other kinds it is
    // resolved like any other reference.
    if (kind.selected && reference == Selected) {
        const int selected = kind.selected(*target.object.widget);
        if (selected == 0) interpreter::ReportError(context, Message::NoSuchItem, platform::IconError, reference);
        return selected;
    }
    const bool counted = reference.endsWith(Counted);
    const QString value = interpreter::ResolveValue(context,
                                                    counted ? reference.chopped(Counted.size()).trimmed() : reference);
    // Resolving may have removed the control; the answer is then 0, with no report.
    ProgramObject* object = target.registry.object(id);
    if (!object) return 0;
    int position = 0;
    // Counted references, and every reference of a kind without keys, must be numbers from 1 to
    // the item count: with 3 items, both "4番目" and "0" give 0.
    if (counted || !kind.positionOfKey) {
        qint32 n = 0;
        if (language::IsNumericText(value) && language::ToInt32(language::TextToNumber(value), n)) position = n;
        if (position < 1 || position > kind.count(*object->widget)) position = 0;
    } else {
        position = kind.positionOfKey(*object->widget, value);
    }
    if (position == 0) interpreter::ReportError(context, Message::NoSuchItem, platform::IconError, reference);
    return position;
}

const ItemPropertyKind* itemKindOf(const PropertyTarget& target)
{
    return target.object.descriptor().itemProperties;
}

}  // namespace

bool ReadItemProperty(HandlerContext& context, PropertyTarget target, const QString& property, QString& value)
{
    const ItemPropertyKind* control = itemKindOf(target);
    ItemReference item = control ? splitReference(*control, property) : ItemReference{};
    if (!item.found) return false;
    const ItemPropertyKind* kind = &namedKind(*control, item.property);
    // The id is kept because positionOf may run procedures that destroy the object and leave
    // target.object dangling.
    const ObjectId id = target.object.id;
    const int position = positionOf(context, target, *kind, item.reference);
    ProgramObject* object = target.registry.object(id);
    // The answer is true even here: the name did name an item, so the caller must not try it as
    // the control's own property.
    if (position == 0 || !object) return true;
    const auto* entry = tableOf(*kind).find(item.property);
    if (!entry || !entry->readable()) {
        interpreter::ReportError(context, Message::NoSuchSettingItem, platform::IconInformation, item.property);
        return true;
    }
    ItemPropertyTarget itemTarget{target.registry, *object, position};
    value = entry->row->read(itemTarget, context, QString());
    return true;
}

bool WriteItemProperty(HandlerContext& context, PropertyTarget target, const QString& property, const QString& value)
{
    const ItemPropertyKind* control = itemKindOf(target);
    ItemReference item = control ? splitReference(*control, property) : ItemReference{};
    if (!item.found) return false;
    const ItemPropertyKind* kind = &namedKind(*control, item.property);
    const ObjectId id = target.object.id;
    const int position = positionOf(context, target, *kind, item.reference);
    ProgramObject* object = target.registry.object(id);
    if (position == 0 || !object) return true;
    const auto* entry = tableOf(*kind).find(item.property);
    if (!entry || !entry->assignable()) {
        interpreter::ReportError(context, Message::NoSuchSettingItem, platform::IconInformation, item.property);
        return true;
    }
    // A list given as written is one value to an item.
    const QString written = target.listAsWritten ? ListElements(context, target, value).join(u',') : value;
    ItemPropertyTarget itemTarget{target.registry, *object, position};
    entry->row->write(itemTarget, context, written);
    return true;
}

QStringList ListElements(HandlerContext& context, const PropertyTarget& target, const QString& value)
{
    QStringList elements;
    if (target.listAsWritten) {
        for (const QString& item : interpreter::ValueListItems(language::FoldListSeparators(value)))
            elements << interpreter::ResolveValue(context, item.trimmed());
        return elements;
    }
    // An empty value gives an empty list, not the single empty element that split would give.
    if (value.isEmpty()) return elements;
    elements = language::FoldListSeparators(value).split(u',');
    for (QString& element : elements)
        if (!language::IsNumericText(element)) element = language::UnescapeField(element);
    return elements;
}

}  // namespace qoz::objects
