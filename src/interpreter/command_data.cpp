#include "interpreter/command_data.h"

#include <algorithm>

namespace qoz::interpreter {

xxCmdData& NameTable::add(xxCmdData entry, const QString& name)
{
    const QString key = keyOf(name.isEmpty() ? entry.Name : name);
    if (xxCmdData* existing = byKey_.value(key)) {
        *existing = std::move(entry);
        return *existing;
    }
    order_.push_back(std::make_unique<xxCmdData>(std::move(entry)));
    xxCmdData* added = order_.back().get();
    byKey_.insert(key, added);
    return *added;
}

const xxCmdData* NameTable::find(const QString& name) const
{
    return byKey_.value(keyOf(name));
}

xxCmdData* NameTable::find(const QString& name)
{
    return byKey_.value(keyOf(name));
}

bool NameTable::remove(const QString& name)
{
    xxCmdData* entry = byKey_.take(keyOf(name));
    if (!entry) return false;
    order_.erase(std::find_if(order_.begin(), order_.end(), [entry](const auto& p) { return p.get() == entry; }));
    return true;
}

void NameTable::clear()
{
    byKey_.clear();
    order_.clear();
}

}  // namespace qoz::interpreter
