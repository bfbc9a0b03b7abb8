#include "plugins/plugin_side.h"

#include "interpreter/value_resolver.h"
#include "language/number_text.h"
#include "objects/object_names.h"
#include "plugins/extension_object.h"
#include "plugins/plugin_making.h"
#include "plugins/plugin_names.h"

namespace qoz::plugins {

using interpreter::HandlerContext;
using interpreter::PluginObject;

PluginSide::PluginSide(objects::ObjectSide& objects) : objects_(objects)
{
    objects_.setPlugins(this);
}

PluginSide::~PluginSide()
{
    objects_.setPlugins(nullptr);
}

PluginObject* PluginSide::find(HandlerContext& context, const QString& owner, bool fromQualification)
{
    const QString name = owner.trimmed();
    if (name.isEmpty() || (entries_.empty() && !objects_.extensionTable().mayHold(name))) return nullptr;
    // その (cut before its の) stands for a plug-in only while no window or
    // control was touched after it; この never does, as plug-ins raise no
    // events. A plug-in's own name may begin with そ or こ (そろばん).
    if (fromQualification && name == u"そ") {
        if (lastKey_.isEmpty() || objects_.registry().lastObject()) return nullptr;
        return touched(context, lastKey_);
    }
    if (fromQualification && name == u"こ") return nullptr;
    const QString key = objects::ObjectNameKey(name);
    if (PluginObject* found = touched(context, key)) return found;
    const QString identifier = objects_.extensionTable().identifier(name);
    if (identifier.isEmpty()) return nullptr;
    if (key == failedKey_ && failedIn_ == context.statementNumber()) return nullptr;
    // A name written alone (メモリを表示, 部品を鳴らす) may as well be a
    // variable's: only one before a "の" is surely meant as the object, so
    // only then is a failure told.
    if (PluginObject* made = add(context, name, MakePluginObject(context, identifier, host_, !fromQualification)))
        return made;
    failedKey_ = key;
    failedIn_ = context.statementNumber();
    return nullptr;
}

PluginObject* PluginSide::touched(HandlerContext& context, const QString& key)
{
    const auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    lastKey_ = key;
    objects_.registry().setLastObject(nullptr);
    host_.enter(context);
    return it->second.object.get();
}

PluginObject* PluginSide::add(HandlerContext& context, const QString& name, std::unique_ptr<PluginObject> object,
                              objects::ObjectId host)
{
    if (!object) return nullptr;
    object->SetData(ObjectNameItem.toString(), name, 0, name);
    const QString key = objects::ObjectNameKey(name);
    entries_.insert_or_assign(key, Entry{std::move(object), host});
    return touched(context, key);
}

objects::ProgramObject* PluginSide::hostOf(PluginObject& plugin)
{
    for (const auto& [key, entry] : entries_) {
        if (entry.object.get() != &plugin) continue;
        objects::ObjectId host = entry.host;
        if (const auto* holder = dynamic_cast<const ExtensionObject*>(entry.object.get())) host = holder->host();
        return host ? objects_.registry().object(host) : nullptr;
    }
    return nullptr;
}

std::unique_ptr<PluginObject> PluginSide::makeControl(HandlerContext& context, const QString& identifier,
                                                      const QString& name, bool shown, objects::ObjectId& host)
{
    objects::ObjectRegistry& registry = objects_.registry();
    objects::ProgramObject* box = registry.makePluginHost(name, shown);
    if (!box) return nullptr;
    const objects::ObjectId id = box->id;
    auto control = MakeControlPlugin(context, identifier, box->widget, host_);
    // Making it may have run the program's procedures: the box is looked up again.
    box = registry.object(id);
    if (!control || !box) {
        if (box) registry.destroyControl(*box);
        return nullptr;
    }
    host = id;
    return control;
}

bool PluginSide::make(HandlerContext& context, const QString& name, const QString& alias, bool shown)
{
    if (name.startsWith(HolderWord)) {
        // 拡張オブジェクト, 拡張オブジェクト1 …: a holder, empty until its
        // プログラム or コントロール is set.
        const QString rest = name.mid(HolderWord.size()).trimmed();
        const int n = rest.isEmpty() ? 0 : int(language::TextToNumber(interpreter::ResolveValue(context, rest)));
        const QString registered = alias.isEmpty() ? HolderWord.toString() + QString::number(n) : alias;
        if (touched(context, objects::ObjectNameKey(registered))) return true;
        auto holder = std::make_unique<ExtensionObject>(
            registered,
            [this, context](const QString& identifier) mutable { return MakePluginObject(context, identifier, host_); },
            [this, context, registered, shown](const QString& identifier, objects::ObjectId& host) mutable {
                return makeControl(context, identifier, registered, shown, host);
            });
        add(context, registered, std::move(holder));
        return true;
    }
    // A kind 利用 registered, followed by a number: 時計1 of 時計.
    qsizetype digits = name.size();
    while (digits > 0 && name.at(digits - 1).isDigit()) --digits;
    const QString kind = name.left(digits).trimmed();
    if (digits == name.size() || kind.isEmpty()) return false;
    const QString identifier = objects_.extensionTable().identifier(kind);
    if (identifier.isEmpty()) return false;
    const QString registered = alias.isEmpty() ? name : alias;
    if (touched(context, objects::ObjectNameKey(registered))) return true;
    objects::ObjectId host = 0;
    if (auto control = makeControl(context, identifier, registered, shown, host))
        add(context, registered, std::move(control), host);
    return true;
}

void PluginSide::reset()
{
    lastKey_.clear();
    // Taken out first: a plug-in's destroy may call back into the run time.
    auto going = std::move(entries_);
    entries_.clear();
    going.clear();
    host_.leave();
}

}  // namespace qoz::plugins
