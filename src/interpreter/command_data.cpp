/*
 * Stores name-table entries. Each entry is owned by a unique_ptr in order_, which keeps
 * registration order, while byKey_ maps the folded key to the same raw pointer for lookup. add
 * overwrites an existing entry in place, so its position in order_ and every pointer to it stay
 * valid. remove and clear update both containers together.
 */
#include "interpreter/command_data.h"

#include <algorithm>

namespace qoz::interpreter {

xxCmdData& NameTable::add(xxCmdData entry, const QString& name)
{
    const QString key = keyOf(name.isEmpty() ? entry.Name : name);
    if (auto found = byKey_.find(key); found != byKey_.end()) {
        xxCmdData* existing = found->second;
        *existing = std::move(entry);
        return *existing;
    }
    order_.push_back(std::make_unique<xxCmdData>(std::move(entry)));
    xxCmdData* added = order_.back().get();
    byKey_.emplace(key, added);
    return *added;
}

const xxCmdData* NameTable::find(const QString& name) const
{
    const auto found = byKey_.find(keyOf(name));
    return found == byKey_.end() ? nullptr : found->second;
}

xxCmdData* NameTable::find(const QString& name)
{
    const auto found = byKey_.find(keyOf(name));
    return found == byKey_.end() ? nullptr : found->second;
}

bool NameTable::remove(const QString& name)
{
    const auto found = byKey_.find(keyOf(name));
    if (found == byKey_.end()) return false;
    xxCmdData* entry = found->second;
    byKey_.erase(found);
    // byKey_ is erased first, while entry still points into order_; each pointer in byKey_ was
    // pushed into order_ by add, so find_if finds it.
    order_.erase(std::find_if(order_.begin(), order_.end(), [entry](const auto& p) { return p.get() == entry; }));
    return true;
}

void NameTable::clear()
{
    byKey_.clear();
    order_.clear();
}

}  // namespace qoz::interpreter
