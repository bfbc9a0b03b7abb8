// 追加 and 消せ: items into and out of the controls that hold them, the
// task-tray icon, and 消せ of whole objects.

#include "interpreter/handler.h"
#include "interpreter/message_reporting.h"
#include "interpreter/value_resolver.h"
#include "language/number_text.h"
#include "language/particles.h"
#include "language/text_helpers.h"
#include "objects/item_kinds.h"
#include "objects/object_names.h"
#include "objects/object_side.h"
#include "objects/program_window.h"
#include "platform/message_box_style.h"

namespace qoz::objects {

using interpreter::HandlerContext;
using runtime::Message;

namespace {

constexpr QStringView TrayWord = u"タスクトレイ";
constexpr QStringView WholeListEnding = u"の一覧";

// The control an 追加 goes to. ウィンドウ2のリスト1 names a control of
// another window; リスト1の「親」 names a part of the control (a tree view's
// parent node). Nothing found: 104 has been reported.
ProgramObject* additionTarget(HandlerContext& context, ObjectRegistry& registry, const QString& target,
                              QString& subPart)
{
    const PropertyReferenceText item = SplitPropertyReference(target);
    if (!item.found) return registry.findObject(context, target, false, false);
    ProgramObject* head = registry.findObject(context, item.owner, false, false);
    if (!head) return nullptr;
    if (head->isWindow()) return registry.findObject(context, target, false, false);
    // Working the part out may run the program's procedures.
    const ObjectId id = head->id;
    subPart = interpreter::ResolveValue(context, item.property);
    return registry.object(id);
}

void add(language::StatementRecord& record, HandlerContext& context)
{
    ObjectSide* side = ObjectSideOf(context);
    if (!side) return;
    QString pictureText = QStringLiteral("で");
    QString role = QStringLiteral("として");
    language::QueryParticles(record, {&pictureText, &role});
    const QString picture = pictureText.isEmpty() ? QString() : interpreter::ResolveValue(context, pictureText);

    const QString targetName = record.target.trimmed();
    if (targetName == TrayWord) {
        if (TrayIconCommands* tray = side->trayIcon()) tray->addTrayIcon(context);
        return;
    }
    ObjectRegistry& registry = side->registry();
    QString subPart;
    ProgramObject* found = additionTarget(context, registry, targetName, subPart);
    if (!found) return;
    const ObjectId id = found->id;

    const QString written = record.object.trimmed();
    const bool wholeList = written.endsWith(WholeListEnding);
    const QString value = interpreter::ResolveValue(context,
                                                    wholeList ? written.chopped(WholeListEnding.size()) : written);
    ProgramObject* object = registry.object(id);
    const ItemKindRow* kind = object ? ItemKindOf(object->kind) : nullptr;
    if (!kind) {
        // A kind without items takes nothing, and says so: the item would
        // otherwise be lost without a word.
        interpreter::ReportError(context,
                                 Message::NoSuchSettingItem,
                                 platform::IconInformation,
                                 QStringLiteral("「") + targetName + QStringLiteral("」に「追加」"));
        return;
    }
    ItemTarget itemTarget{registry, *object, subPart};
    if (!wholeList) {
        // The role is a word as written (「カラム」として): never a variable.
        kind->addEntry(context, itemTarget, value, picture, language::StripDelimiters(role.trimmed(), u"「", u"」"));
    } else if (kind->addEntries) {
        kind->addEntries(context, itemTarget, value, picture);
    } else {
        for (const QString& entry : SplitEntries(value))
            if (!registry.object(id) || !kind->addEntry(context, itemTarget, entry, picture, QString())) break;
    }
}

// 消せ: an object goes with every name it had (a window closes as the
// program's own close, which 閉じない cannot refuse); リスト1の0 removes an
// item of a control that holds items.
void destroy(language::StatementRecord& record, HandlerContext& context)
{
    ObjectSide* side = ObjectSideOf(context);
    if (!side) return;
    ObjectRegistry& registry = side->registry();
    const QString written = record.object.trimmed();
    const PropertyReferenceText item = SplitPropertyReference(written);
    const QString head = item.found ? item.owner.trimmed() : written;
    if (head == TrayWord) {
        if (TrayIconCommands* tray = side->trayIcon()) tray->removeTrayIcon(context);
        return;
    }
    ProgramObject* object = registry.findObject(context, head, false, false);
    if (!object) return;
    if (item.found) {
        QString rest = item.property;
        if (object->isWindow()) {
            // ウィンドウ2のリスト1の0 is an item of a control on another
            // window; ウィンドウ2のボタン1 names no item and removes nothing.
            const PropertyReferenceText inner = SplitPropertyReference(rest);
            if (!inner.found) return;
            object = registry.findObject(context, head + u'の' + inner.owner.trimmed(), false, false);
            if (!object) return;
            rest = inner.property;
        }
        const ItemKindRow* kind = ItemKindOf(object->kind);
        if (!kind || !kind->removeItem) {
            // A kind without items has no item to remove, whatever is named.
            interpreter::ReportError(context, Message::NoSuchItem, platform::IconError, written);
            return;
        }
        // Working the position out may run the program's procedures.
        const ObjectId id = object->id;
        const QString position = interpreter::ResolveValue(context, rest);
        qint16 n = 0;
        if (!language::IsNumericText(position) || !language::ToInt16(language::TextToNumber(position), n)) return;
        if (!(object = registry.object(id))) return;
        ItemTarget itemTarget{registry, *object, QString()};
        kind->removeItem(context, itemTarget, n);
        return;
    }
    if (!object->isWindow()) {
        registry.destroyControl(*object);
    } else if (auto* window = dynamic_cast<ProgramWindow*>(object->widget.data())) {
        window->closeByProgram();
    } else {
        object->widget->close();
    }
}

}  // namespace

void registerItemCommands(interpreter::HandlerBindings& bindings, ObjectSide& side)
{
    static constexpr interpreter::CommandRow Commands[] = {
        {u"追加", &add},
        {u"消せ", &destroy},
    };
    bindings.addWithSide(Commands, &side);
}

}  // namespace qoz::objects
