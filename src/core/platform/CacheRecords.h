#pragma once

#include "core/platform/CacheContent.h"
#include "engine/serial/Fields.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace quor::core {

/// The record classes that local storage can give back, by the qualified class name that their
/// cache files carry. Each record class registers itself once at start-up; a cache file whose tag
/// is not registered here, nor one of the built-in kinds, is not restorable.
class CacheRecords {
public:
    /// Builds a record from the stored content; null when it cannot.
    using Factory = std::function<std::shared_ptr<const CacheRecord>(const serial::Value& content)>;

    /// Registering a name again replaces the earlier factory.
    static void add(std::string qualifiedClassName, Factory factory);
    /// T is a CacheRecord with a field table and a constructor without arguments; a stored object
    /// fills a new T as fill() does.
    template <class T> static void add(std::string qualifiedClassName);

    static bool has(std::string_view qualifiedClassName);
    /// Null when the name is not registered or the factory cannot build from the content.
    static std::shared_ptr<const CacheRecord> restore(
        std::string_view qualifiedClassName, const serial::Value& content);

    /// Sets every key of the object that names a writable, stored field of the record, leaving out
    /// keys that begin with "_" and skipping values the field cannot take. Anything but an object
    /// sets nothing.
    static void fill(serial::Reflected& record, const serial::Value& content);
};

template <class T> void CacheRecords::add(std::string qualifiedClassName)
{
    add(std::move(qualifiedClassName), [](const serial::Value& content) -> std::shared_ptr<const CacheRecord> {
        if (!content.isObject()) {
            return nullptr;
        }
        auto record = std::make_shared<T>();
        fill(*record, content);
        return record;
    });
}

} // namespace quor::core
