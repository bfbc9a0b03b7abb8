/*
 * Looks up the handler for a pseudo-object owner. Names are folded by ObjectNameKey, a whole name
 * wins over a family prefix, and families are tried in the order they were added.
 */
#include "objects/pseudo_objects.h"

#include "objects/object_names.h"

namespace qoz::objects {

void PseudoObjects::add(const QString& name, PseudoObject* handler)
{
    // Adding a name twice keeps the later handler.
    byName_.insert(ObjectNameKey(name), handler);
}

void PseudoObjects::addFamily(const QString& word, PseudoObject* handler)
{
    families_.append({ObjectNameKey(word), handler});
}

PseudoObject* PseudoObjects::find(const QString& owner) const
{
    if (byName_.isEmpty() && families_.isEmpty()) return nullptr;
    const QString key = ObjectNameKey(owner.trimmed());
    if (PseudoObject* handler = byName_.value(key, nullptr)) return handler;
    for (const auto& [word, handler] : families_)
        if (key.startsWith(word)) return handler;
    return nullptr;
}

}  // namespace qoz::objects
