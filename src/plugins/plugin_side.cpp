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
    if (name.isEmpty() || (entries_.empty() && objects_.extensionTable().identifier(name).isEmpty())) return nullptr;
    if (fromQualification && name.startsWith(u'そ')) {
        // その stands for a plug-in only while no window or control was
        // touched after it.
        if (lastKey_.isEmpty() || objects_.registry().lastObject()) return nullptr;
        return touched(context, lastKey_);
    }
    if (fromQualification && name.startsWith(u'こ')) return nullptr;  // plug-ins raise no events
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

PluginObject* PluginSide::add(HandlerContext& context, const QString& name, std::unique_ptr<PluginObject> object)
{
    if (!object) return nullptr;
    object->SetData(ObjectNameItem.toString(), name, 0, name);
    const QString key = objects::ObjectNameKey(name);
    entries_.insert_or_assign(key, Entry{std::move(object), 0});
    return touched(context, key);
}

objects::ProgramObject* PluginSide::hostOf(PluginObject& plugin)
{
    for (const auto& [key, entry] : entries_)
        if (entry.object.get() == &plugin) return entry.host ? objects_.registry().object(entry.host) : nullptr;
    return nullptr;
}

bool PluginSide::make(HandlerContext& context, const QString& name, const QString& alias)
{
    if (!name.startsWith(HolderWord)) return false;
    // 拡張オブジェクト, 拡張オブジェクト1 …: a holder, empty until its プログラム is set.
    const QString rest = name.mid(HolderWord.size()).trimmed();
    const int n = rest.isEmpty() ? 0 : int(language::TextToNumber(interpreter::ResolveValue(context, rest)));
    const QString registered = alias.isEmpty() ? HolderWord.toString() + QString::number(n) : alias;
    if (PluginObject* existing = touched(context, objects::ObjectNameKey(registered))) return existing != nullptr;
    auto holder = std::make_unique<ExtensionObject>(
        registered, [this, context](const QString& identifier) mutable {
            return MakePluginObject(context, identifier, host_);
        });
    add(context, registered, std::move(holder));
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
