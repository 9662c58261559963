/*
 * Keeps one process-wide table of classes, keyed by C++ type, with two indexes into it by name and
 * by alias. Registration goes through put, which updates the entry and both indexes under one
 * lock; lookups take the same lock and hand out a pointer to the entry. Making an instance is a
 * lookup followed by a call of the entry's factory.
 */
#include "engine/serial/ClassRegistry.h"

#include <map>
#include <mutex>
#include <unordered_map>

namespace quor::serial {

namespace {

/// Entries are never removed, so the pointers handed out stay valid for the process.
struct Registry {
    std::mutex mutex;
    // Owns the entries; the two maps below only point at them.
    std::unordered_map<std::type_index, std::unique_ptr<ClassInfo>> byType;
    std::map<std::string, const ClassInfo*, std::less<>> byName;
    std::map<std::string, const ClassInfo*, std::less<>> byAlias;
};

Registry& registry()
{
    static Registry instance;
    return instance;
}

// Call with the registry's mutex held. The transparent std::less<> lets a string_view be looked up
// without building a string.
const ClassInfo* lookUp(const std::map<std::string, const ClassInfo*, std::less<>>& table, std::string_view key)
{
    const auto found = table.find(key);
    return found == table.end() ? nullptr : found->second;
}

} // namespace

const ClassInfo& ClassRegistry::put(ClassInfo info, bool asAlias)
{
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    auto& slot = r.byType[info.type];
    if (!slot) {
        slot = std::make_unique<ClassInfo>(std::move(info));
    } else if (asAlias) {
        // The old key goes first, or the former alias would still find this class.
        r.byAlias.erase(slot->alias);
        slot->alias = std::move(info.alias);
    } else {
        r.byName.erase(slot->name);
        slot->name = std::move(info.name);
    }
    // An alias doubles as the name until a real one comes: addAlias with "a" stores name "a", and
    // a later add with "n" erases "a" from byName and stores "n".
    if (slot->name.empty()) {
        slot->name = slot->alias;
    }
    r.byName[slot->name] = slot.get();
    if (!slot->alias.empty()) {
        r.byAlias[slot->alias] = slot.get();
    }
    return *slot;
}

const ClassInfo* ClassRegistry::find(std::string_view qualifiedName)
{
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    return lookUp(r.byName, qualifiedName);
}

const ClassInfo* ClassRegistry::findAlias(std::string_view alias)
{
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    return lookUp(r.byAlias, alias);
}

const ClassInfo* ClassRegistry::find(std::type_index type)
{
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    const auto found = r.byType.find(type);
    return found == r.byType.end() ? nullptr : found->second.get();
}

std::shared_ptr<Reflected> ClassRegistry::make(std::string_view qualifiedName)
{
    const auto* info = find(qualifiedName);
    // The lock is already released here, so a factory may use the registry itself; std::mutex is
    // not recursive.
    return info ? info->make() : nullptr;
}

std::shared_ptr<Reflected> ClassRegistry::makeRecord(const Value& object)
{
    if (!object.isObject()) {
        return nullptr;
    }
    const auto* info = findAlias(object.asObject().className);
    if (!info) {
        return nullptr;
    }
    auto record = info->make();
    info->fields->fill(*record, object.asObject());
    return record;
}

} // namespace quor::serial
