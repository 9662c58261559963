/*
 * Rebuilds records from stored values through one process-wide table of factories. A name must be
 * added before restore can find it. The factory made by the template add creates a default record
 * and passes it to fill, which copies members across by the record's field table.
 */
#include "core/platform/CacheRecords.h"

#include "engine/serial/Errors.h"

#include <map>

namespace quor::core {

namespace {
// A function-local static is built at the first call, so start-up registration does not depend on
// the order in which source files are initialised.
std::map<std::string, CacheRecords::Factory, std::less<>>& factories()
{
    static std::map<std::string, CacheRecords::Factory, std::less<>> registered;
    return registered;
}
} // namespace

void CacheRecords::add(std::string qualifiedClassName, Factory factory)
{
    factories()[std::move(qualifiedClassName)] = std::move(factory);
}

bool CacheRecords::has(std::string_view qualifiedClassName)
{
    return factories().contains(qualifiedClassName);
}

std::shared_ptr<const CacheRecord> CacheRecords::restore(
    std::string_view qualifiedClassName, const serial::Value& content)
{
    const auto found = factories().find(qualifiedClassName);
    // Calling an empty std::function would throw, so one counts as not registered here.
    if (found == factories().end() || !found->second) {
        return nullptr;
    }
    return found->second(content);
}

void CacheRecords::fill(serial::Reflected& record, const serial::Value& content)
{
    if (!content.isObject()) {
        return;
    }
    const auto& table = record.fieldTable();
    for (const auto& [key, value] : content.asObject().members) {
        const auto* field = table.find(key);
        if (key.starts_with('_') || !field || !field->writable() || !field->serialised || value.isUndefined()) {
            continue;
        }
        try {
            field->set(record, value);
        } catch (const serial::FieldError&) {
            // A stored value that the field cannot take leaves its default; the rest still loads.
        }
    }
}

} // namespace quor::core
