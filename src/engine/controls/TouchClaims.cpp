/*
 * Maps a touch id to the object that claimed it, held weakly so that a claim does not keep its
 * owner alive.
 */
#include "engine/controls/TouchClaims.h"

#include <map>

namespace quor {

namespace {
std::map<int, std::weak_ptr<const Object>>& claims()
{
    static std::map<int, std::weak_ptr<const Object>> table;
    return table;
}
} // namespace

void TouchClaims::claim(int touchId, const Object& claimer)
{
    // A later claim on the same touch replaces the earlier one.
    claims()[touchId] = claimer.weak_from_this();
}

void TouchClaims::release(int touchId, const Object& claimer)
{
    auto& table = claims();
    const auto found = table.find(touchId);
    if (found == table.end()) {
        return;
    }
    const auto owner = found->second.lock();
    // Another living object's claim stays; a dead one may be removed by anybody.
    if (!owner || owner.get() == &claimer) {
        table.erase(found);
    }
}

bool TouchClaims::claimed(int touchId)
{
    auto& table = claims();
    const auto found = table.find(touchId);
    if (found == table.end()) {
        return false;
    }
    const auto owner = found->second.lock();
    // Stale entries are dropped on lookup, so a touch id used again starts unclaimed.
    if (!owner || owner->isDisposed()) {
        table.erase(found);
        return false;
    }
    return true;
}

} // namespace quor
