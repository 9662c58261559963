#include "engine/runtime/Object.h"

#include <vector>

namespace quor {

namespace {
std::vector<std::shared_ptr<const void>>& kept()
{
    static std::vector<std::shared_ptr<const void>> objects;
    return objects;
}
} // namespace

void Object::dispose()
{
    if (_disposed) {
        return;
    }
    _disposed = true;
    // An object made on the stack or by hand has no owner to keep it; only shared ones are kept.
    if (auto owner = weak_from_this().lock()) {
        Graveyard::keep(std::move(owner));
    }
    onDispose();
}

void Graveyard::keep(std::shared_ptr<const void> object)
{
    kept().push_back(std::move(object));
}

void Graveyard::release()
{
    // Releasing can dispose more objects, which land in a fresh list and go next frame.
    auto dying = std::move(kept());
    kept().clear();
    dying.clear();
}

std::size_t Graveyard::size()
{
    return kept().size();
}

} // namespace quor
