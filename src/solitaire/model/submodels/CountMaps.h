#pragma once

#include "engine/serial/FieldTraits.h"

#include <cstdint>
#include <map>
#include <string>

namespace quor::solitaire {

/// Counts by a text key (card ids, suit or gem digits, user ids), a JSON object of numbers.
/// A missing key reads 0.
struct CountMap {
    std::map<std::string, std::int32_t> counts;

    std::int32_t get(const std::string& key) const
    {
        const auto found = counts.find(key);
        return found == counts.end() ? 0 : found->second;
    }
    void add(const std::string& key, std::int32_t amount);
};

/// Flags by a text key (piece indexes, tutorial ids), a JSON object of booleans. Missing is false.
struct FlagMap {
    std::map<std::string, bool> flags;

    bool get(const std::string& key) const
    {
        const auto found = flags.find(key);
        return found != flags.end() && found->second;
    }
};

} // namespace quor::solitaire

namespace quor::serial {

/// A received object replaces the whole map; anything else but null is a FieldError.
template <> struct FieldTraits<solitaire::CountMap> {
    static constexpr FieldType type = FieldType::Custom;
    static Value get(const solitaire::CountMap& field);
    static void set(solitaire::CountMap& field, const Value& value);
};

template <> struct FieldTraits<solitaire::FlagMap> {
    static constexpr FieldType type = FieldType::Custom;
    static Value get(const solitaire::FlagMap& field);
    static void set(solitaire::FlagMap& field, const Value& value);
};

} // namespace quor::serial
