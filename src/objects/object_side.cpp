#include "objects/object_side.h"

#include "interpreter/handler.h"
#include "interpreter/message_reporting.h"
#include "interpreter/value_resolver.h"
#include "language/number_text.h"
#include "language/particles.h"
#include "language/text_helpers.h"
#include "objects/drive_objects.h"
#include "objects/object_kinds.h"
#include "objects/object_names.h"
#include "objects/object_properties.h"
#include "objects/program_window.h"
#include "platform/message_box_style.h"

#include <QApplication>

namespace qoz::objects {

using interpreter::HandlerContext;
using runtime::Message;

namespace {

// その… and この… (the pronoun and its の) read through a pronoun that
// stands for nothing yet (no object made or named, no event running, no
// ついて): the program is told which one. Any other name that begins with
// そ or こ (これまでの合計) is left to be a variable's, as is a write.
bool toldPronounNamesNothing(HandlerContext& context, ObjectRegistry& registry, const PropertyReference& reference)
{
    if (reference.object || !reference.qualified) return false;
    const QString owner = reference.owner.trimmed();
    if (owner == u"そ" && !registry.lastObject()) {
        interpreter::ReportError(context, Message::ThatNamesNothing, platform::IconInformation);
        return true;
    }
    if (owner == u"こ" && !registry.thisObject()) {
        interpreter::ReportError(context, Message::ThisNamesNothing, platform::IconInformation);
        return true;
    }
    return false;
}

}  // namespace

bool ObjectSide::readProperty(HandlerContext& context, const QString& name, const QString& arguments, QString& value)
{
    // Most names that reach here are no property references at all.
    if (!name.contains(u'の')) return false;
    // The cut at the first の is worked out once for the owners that are no
    // window or control.
    if (const PropertyReferenceText cut = SplitPropertyReference(name); cut.found)
        if (readPseudoProperty(context, cut, arguments, value) || readPluginProperty(context, cut, arguments, value))
            return true;
    const PropertyReference reference = registry_.resolvePropertyReference(context, name);
    if (toldPronounNamesNothing(context, registry_, reference)) {
        value.clear();
        return true;
    }
    if (!reference.object && reference.qualified && IsDriveName(reference.owner)) {
        value.clear();
        if (!ReadDriveProperty(context, reference.owner, reference.property, value) && registry_.currentWindow().shown)
            interpreter::ReportError(
                context, Message::NoSuchSettingItem, platform::IconInformation, reference.property);
        return true;
    }
    if (!reference.object) return false;
    value.clear();
    switch (ReadObjectProperty(context, {registry_, *reference.object}, reference.property, arguments, value)) {
    case PropertyOutcome::Done:
        break;
    case PropertyOutcome::NotSupported:
        // Said only while the program's current window is up.
        if (registry_.currentWindow().shown)
            interpreter::ReportError(
                context, Message::NoSuchSettingItem, platform::IconInformation, reference.property);
        break;
    case PropertyOutcome::ObjectGone:
        interpreter::ReportError(context, Message::ObjectNotFound, platform::IconInformation, reference.owner);
        break;
    }
    return true;
}

bool ObjectSide::writeProperty(HandlerContext& context, const QString& name, const QString& rawValue)
{
    if (!name.contains(u'の')) return false;
    if (const PropertyReferenceText cut = SplitPropertyReference(name); cut.found)
        if (writePseudoProperty(context, cut, rawValue) || writePluginProperty(context, cut, rawValue)) return true;
    const PropertyReference reference = registry_.resolvePropertyReference(context, name);
    if (!reference.object && reference.qualified && IsDriveName(reference.owner)) {
        // A drive is only read.
        interpreter::ReportError(context,
                                 Message::NoSuchSettingItem,
                                 platform::IconInformation,
                                 QStringLiteral("「") + reference.owner + QStringLiteral("」に「") + reference.property
                                     + QStringLiteral("」"));
        return true;
    }
    if (!reference.object) return false;
    const ObjectId id = reference.object->id;
    const QString objectName = reference.owner.isEmpty() ? registry_.objectName(*reference.object) : reference.owner;
    // A list is handed over as written; its elements are the handler's to
    // evaluate. Evaluating may run the program's procedures, which may take
    // the object away: it is looked up again afterwards.
    const bool isList = language::NextListSeparator(rawValue, 1) > 0;
    const QString value = isList || TakesValueAsWritten(reference.property)
                              ? rawValue
                              : interpreter::ResolveValue(context, rawValue);
    ProgramObject* object = registry_.object(id);
    if (!object) {
        interpreter::ReportError(context, Message::ObjectNotFound, platform::IconWarning, objectName);
        return true;
    }
    switch (WriteObjectProperty(context, {registry_, *object, isList}, reference.property, value)) {
    case PropertyOutcome::Done:
        break;
    case PropertyOutcome::NotSupported:
        interpreter::ReportError(context,
                                 Message::NoSuchSettingItem,
                                 platform::IconInformation,
                                 QStringLiteral("「") + objectName + QStringLiteral("」に「") + reference.property
                                     + QStringLiteral("」"));
        break;
    case PropertyOutcome::ObjectGone:
        interpreter::ReportError(context, Message::ObjectNotFound, platform::IconWarning, objectName);
        break;
    }
    return true;
}

bool ObjectSide::readPseudoProperty(HandlerContext& context, const PropertyReferenceText& reference,
                                    const QString& arguments, QString& value)
{
    PseudoObject* owner = pseudoObjects_.find(reference.owner);
    if (!owner) return false;
    value.clear();
    owner->readProperty(context, reference.owner, reference.property.trimmed(), arguments, value);
    return true;
}

bool ObjectSide::writePseudoProperty(HandlerContext& context, const PropertyReferenceText& reference,
                                     const QString& rawValue)
{
    PseudoObject* owner = pseudoObjects_.find(reference.owner);
    if (!owner) return false;
    owner->writeProperty(
        context, reference.owner, reference.property.trimmed(), interpreter::ResolveValue(context, rawValue));
    return true;
}

// A plug-in answers first. A function call it does not know (部品の足す（1,2）)
// is then read as the property of that whole name; what it leaves is a
// property of its host picture box, and without one no property at all.
bool ObjectSide::readPluginProperty(HandlerContext& context, const PropertyReferenceText& reference,
                                    const QString& arguments, QString& value)
{
    if (!plugins_) return false;
    interpreter::PluginObject* plugin = plugins_->find(context, reference.owner, true);
    if (!plugin) return false;
    value.clear();
    QString property = reference.property.trimmed();
    if (!arguments.isEmpty()) {
        if (std::optional<QString> result = plugin->RunFunc(property, arguments)) {
            value = *result;
            return true;
        }
        property += QStringLiteral("（") + arguments + QStringLiteral("）");
    }
    if (std::optional<QString> result = plugin->GetData(property)) {
        value = *result;
        return true;
    }
    ProgramObject* host = plugins_->hostOf(*plugin);
    const PropertyOutcome outcome = host ? ReadObjectProperty(context, {registry_, *host}, property, QString(), value)
                                         : PropertyOutcome::NotSupported;
    if (outcome != PropertyOutcome::Done && registry_.currentWindow().shown)
        interpreter::ReportError(context, Message::NoSuchSettingItem, platform::IconInformation, property);
    return true;
}

bool ObjectSide::writePluginProperty(HandlerContext& context, const PropertyReferenceText& reference,
                                     const QString& rawValue)
{
    if (!plugins_) return false;
    interpreter::PluginObject* plugin = plugins_->find(context, reference.owner, true);
    if (!plugin) return false;
    const QString property = reference.property.trimmed();
    const QString value = interpreter::ResolveValue(context, rawValue);
    if (!plugin->SetData(property, value, language::TextToNumber(value), rawValue.trimmed())) return true;
    // The plug-in may have gone while its procedures ran: look it up again.
    ProgramObject* host = (plugin = plugins_->find(context, reference.owner, true)) ? plugins_->hostOf(*plugin)
                                                                                    : nullptr;
    const bool isList = language::NextListSeparator(rawValue, 1) > 0;
    if (host
        && WriteObjectProperty(context, {registry_, *host, isList}, property, isList ? rawValue : value)
               == PropertyOutcome::Done) {
        if ((plugin = plugins_->find(context, reference.owner, true))) plugin->Refresh();
    } else {
        interpreter::ReportError(context,
                                 Message::NoSuchSettingItem,
                                 platform::IconInformation,
                                 QStringLiteral("「") + reference.owner.trimmed() + QStringLiteral("」に「") + property
                                     + QStringLiteral("」"));
    }
    return true;
}

bool ObjectSide::isObject(HandlerContext& context, const QString& name)
{
    if (plugins_ && plugins_->find(context, name, false)) return true;
    return registry_.findObject(context, name, true, false) != nullptr;
}

void ObjectSide::makeObject(HandlerContext& context, const QString& name, const QString& alias)
{
    if (menus_ && menus_->makeMenu(context, name)) return;
    if (makePlugin(context, name, alias, true)) return;
    registry_.makeObject(context, name, alias, true);
}

bool ObjectSide::makePlugin(HandlerContext& context, const QString& name, const QString& alias, bool shown)
{
    // A kind of window or control keeps its word, whatever 利用 registered.
    const QString written = name.trimmed();
    if (!plugins_ || WindowKindOfName(written) || ControlKindOfName(written)) return false;
    return plugins_->make(context, written, alias, shown);
}

bool ObjectSide::showWindow(HandlerContext& context, const QString& text, const QString& style)
{
    const QString name = text.trimmed();
    if (name.isEmpty() || name.startsWith(u'「')) return false;
    // それを表示 shows the result: a pronoun is one only before a "の".
    // Only windows are looked for: a variable named ボタン or 表 is shown as
    // its value and makes nothing.
    ProgramObject* window = registry_.findWindow(context, name);
    if (!window) {
        const WindowKind* kind = WindowKindOfName(name);
        if (!kind || NextQualifier(name, 1) > 0) return false;
        // ウィンドウ数 is a variable's name, not a window to make.
        if (ClassifyNameRest(QStringView(name).mid(kind->word.size())) == NameRest::Other) return false;
        window = registry_.makeObject(context, name, QString(), false);
        if (!window) return false;
    }
    const QString how = style.trimmed();
    registry_.presentWindow(context, *window, how == u"モーダル" || how == u"ダイアログ");
    return true;
}

ObjectSide* ObjectSideOf(HandlerContext& context)
{
    return &context.side<ObjectSide>();
}

namespace {

ObjectRegistry* registryOf(HandlerContext& context)
{
    ObjectSide* side = ObjectSideOf(context);
    return side ? &side->registry() : nullptr;
}

void takeUp(language::StatementRecord& record, HandlerContext& context)
{
    ObjectRegistry* registry = registryOf(context);
    if (!registry) return;
    QString name = QStringLiteral("に");
    language::QueryParticles(record, {&name});
    if (name.isEmpty()) name = record.object;
    if (ProgramObject* object = registry->findObject(context, name, false, false)) registry->takeUp(*object);
}

// 使う: an object that is not there yet is made hidden, to be shown later.
void use(language::StatementRecord& record, HandlerContext& context)
{
    ObjectSide* side = ObjectSideOf(context);
    if (!side) return;
    ObjectRegistry* registry = &side->registry();
    QString alias = QStringLiteral("として");
    language::QueryParticles(record, {&alias});
    if (side->plugins() && side->plugins()->find(context, record.object, false)) return;
    if (registry->findObject(context, record.object, true, false)) return;
    const QString registeredAs = alias.isEmpty() ? alias : interpreter::ResolveValue(context, alias);
    if (side->makePlugin(context, record.object, registeredAs, false)) return;
    registry->makeObject(context, record.object, registeredAs, false);
}

// 閉じる: a window (or, named so, a control) goes, as the program's own close;
// without a name the active window, else the current one.
void close(language::StatementRecord& record, HandlerContext& context)
{
    ObjectRegistry* registry = registryOf(context);
    if (!registry) return;
    ProgramObject* object = nullptr;
    if (record.object.trimmed().isEmpty()) {
        object = registry->objectOfWidget(QApplication::activeWindow());
        if (!object) object = &registry->currentWindow();
    } else {
        object = registry->findObject(context, record.object, false, false);
    }
    if (!object) return;
    if (!object->isWindow()) {
        registry->destroyControl(*object);
    } else if (auto* window = dynamic_cast<ProgramWindow*>(object->widget.data())) {
        window->closeByProgram();
    }
    QCoreApplication::processEvents();
}

void keepOpen(language::StatementRecord&, HandlerContext& context)
{
    if (ObjectRegistry* registry = registryOf(context)) registry->setKeepOpen(true);
}

void putDown(language::StatementRecord&, HandlerContext& context)
{
    ObjectRegistry* registry = registryOf(context);
    if (!registry) return;
    if (!registry->putDown()) interpreter::ReportError(context, Message::AboutNotTakenUp, platform::IconInformation);
}

}  // namespace

void registerObjectCommands(interpreter::HandlerBindings& bindings, ObjectSide& side)
{
    static constexpr interpreter::CommandRow Commands[] = {
        {u"使う", &use},
        {u"ついて", &takeUp},
        {u"ついておわり", &putDown},
        {u"閉じる", &close},
        {u"閉じない", &keepOpen},
    };
    bindings.addWithSide(Commands, &side);
    registerObjectActionCommands(bindings, side);
    registerItemCommands(bindings, side);
}

}  // namespace qoz::objects
