#include "objects/pseudo_objects.h"

#include "objects/object_names.h"

namespace qoz::objects {

void PseudoObjects::add(const QString& name, PseudoObject* handler)
{
    byName_.insert(ObjectNameKey(name), handler);
}

PseudoObject* PseudoObjects::find(const QString& owner) const
{
    if (byName_.isEmpty()) return nullptr;
    return byName_.value(ObjectNameKey(owner.trimmed()), nullptr);
}

}  // namespace qoz::objects
