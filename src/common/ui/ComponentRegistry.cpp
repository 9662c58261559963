/*
 * Keeps two tables for the whole run: qualified class name to maker, and C++ type to qualified
 * name. The add<T> template fills both, while plain add and addType fill one each, so a name can
 * have a maker without a type or the reverse. make reads the first table and nameOf the second.
 */
#include "common/ui/ComponentRegistry.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

namespace quor::common {

namespace {

struct Tables {
    std::unordered_map<std::string, ComponentRegistry::Maker> makers;
    std::unordered_map<std::type_index, std::string> typeNames;
};

Tables& tables()
{
    // Built on first use, so a registration made during static initialization finds the tables
    // ready.
    static Tables made;
    return made;
}

} // namespace

void ComponentRegistry::add(const std::string& qualifiedName, Maker maker)
{
    // A second add under the same name replaces the earlier maker.
    tables().makers[qualifiedName] = std::move(maker);
}

bool ComponentRegistry::has(const std::string& qualifiedName)
{
    return tables().makers.count(qualifiedName) != 0;
}

std::shared_ptr<Object> ComponentRegistry::make(const std::string& qualifiedName)
{
    const auto found = tables().makers.find(qualifiedName);
    if (found == tables().makers.end()) {
        throw std::runtime_error("no class is registered as " + qualifiedName);
    }
    return found->second();
}

std::vector<std::string> ComponentRegistry::names()
{
    std::vector<std::string> all;
    all.reserve(tables().makers.size());
    for (const auto& [name, maker] : tables().makers) {
        all.push_back(name);
    }
    // The hash map has no fixed order, so the list is sorted.
    std::sort(all.begin(), all.end());
    return all;
}

void ComponentRegistry::addType(std::type_index type, const std::string& qualifiedName)
{
    tables().typeNames[type] = qualifiedName;
}

std::string ComponentRegistry::nameOf(std::type_index type)
{
    const auto found = tables().typeNames.find(type);
    return found == tables().typeNames.end() ? std::string() : found->second;
}

} // namespace quor::common
