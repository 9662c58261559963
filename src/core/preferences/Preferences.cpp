/*
 * Serves reads and writes from one memory copy, which loaded fills from the store when it is first
 * needed and forget drops. The store is opened for that load and again for each write, and is not
 * held in between.
 */
#include "core/preferences/Preferences.h"

#include "core/logging/Log.h"
#include "engine/io/KeyValueStore.h"

#include <map>
#include <optional>

namespace quor::core {

namespace {
using Copy = std::map<std::string, serial::Value>;

// The optional tells "not loaded yet" from "loaded but empty", so an empty store is not read again
// at each call.
std::optional<Copy>& memory()
{
    static std::optional<Copy> copy;
    return copy;
}

Copy& loaded()
{
    auto& copy = memory();
    if (copy) {
        return *copy;
    }
    // Made before the store is opened: if opening fails, the empty copy stands and reads do not
    // try again until forget.
    copy.emplace();
    // Held only for the load: the store is open for a moment, as on the device.
    const auto store = io::KeyValueStore::open(Preferences::STORE_NAME);
    if (!store) {
        Log::warn("Preferences::Loading could not open [", Preferences::STORE_NAME, "]");
        return *copy;
    }
    for (const auto& key : store->keys()) {
        const auto value = store->get(key).value_or(nullptr);
        Log::info("Preferences::Loading from shared object [", key, " : ", value, "]");
        (*copy)[key] = value;
    }
    return *copy;
}
} // namespace

serial::Value Preferences::getProperty(const std::string& id, const serial::Value& defaultValue)
{
    const auto& copy = loaded();
    const auto found = copy.find(id);
    if (found == copy.end() || found->second.isNullish()) {
        return defaultValue;
    }
    return found->second;
}

bool Preferences::setProperty(const std::string& id, const serial::Value& value)
{
    loaded()[id] = value;
    const auto store = io::KeyValueStore::open(STORE_NAME);
    // Undefined is written as null; getProperty answers either with the default.
    if (store && store->set(id, value.isUndefined() ? serial::Value(nullptr) : value)) {
        return true;
    }
    Log::warn("Preferences::setProperty could not write [", id, "] to the device");
    return false;
}

void Preferences::forget()
{
    memory().reset();
}

} // namespace quor::core
