#pragma once

#include "engine/serial/FieldTraits.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace quor::solitaire {

/// [move id, value] pairs of the game record: turns, multipliers, waste windows.
using IntPair = std::array<std::int32_t, 2>;
using IntPairs = std::vector<IntPair>;
using TwoInts = std::array<std::int32_t, 2>;
using TwoFlags = std::array<bool, 2>;
/// Maps keyed by move id travel as objects keyed by its decimal text.
using MoveIntMap = std::map<std::int32_t, std::int32_t>;
using MoveFlagMap = std::map<std::int32_t, bool>;
using CardFlags = std::map<std::string, bool>;
/// Player index text, then story-deck index text, then card id.
using CardMarks = std::map<std::string, std::map<std::string, CardFlags>>;

/// How the game record reads its plain values. Strict: only JSON numbers that are whole and fit
/// 32 bits are integers, and only JSON true and false are flags.
struct BlobValues {
    static bool isInt(const serial::Value& value);
    static std::int32_t toInt(const serial::Value& value);
    /// a + b wrapped to 32 bits: counters and scores come from the other device, whatever they hold.
    static std::int32_t add(std::int32_t a, std::int32_t b);
    /// A decimal text such as an object key carries; false for anything else.
    static bool parseKey(const std::string& text, std::int32_t& out);
    static std::string keyText(std::int32_t key);
    /// An array of exactly count elements, or null.
    static const serial::Array* tuple(const serial::Value& value, std::size_t count);
};

} // namespace quor::solitaire

namespace quor::serial {

template <> struct FieldTraits<solitaire::IntPairs> {
    static constexpr FieldType type = FieldType::Custom;
    static Value get(const solitaire::IntPairs& field);
    static void set(solitaire::IntPairs& field, const Value& value);
};

template <> struct FieldTraits<solitaire::TwoInts> {
    static constexpr FieldType type = FieldType::Custom;
    static Value get(const solitaire::TwoInts& field);
    static void set(solitaire::TwoInts& field, const Value& value);
};

template <> struct FieldTraits<solitaire::TwoFlags> {
    static constexpr FieldType type = FieldType::Custom;
    static Value get(const solitaire::TwoFlags& field);
    static void set(solitaire::TwoFlags& field, const Value& value);
};

template <> struct FieldTraits<solitaire::MoveIntMap> {
    static constexpr FieldType type = FieldType::Custom;
    static Value get(const solitaire::MoveIntMap& field);
    static void set(solitaire::MoveIntMap& field, const Value& value);
};

template <> struct FieldTraits<solitaire::MoveFlagMap> {
    static constexpr FieldType type = FieldType::Custom;
    static Value get(const solitaire::MoveFlagMap& field);
    static void set(solitaire::MoveFlagMap& field, const Value& value);
};

template <> struct FieldTraits<solitaire::CardFlags> {
    static constexpr FieldType type = FieldType::Custom;
    static Value get(const solitaire::CardFlags& field);
    static void set(solitaire::CardFlags& field, const Value& value);
};

template <> struct FieldTraits<solitaire::CardMarks> {
    static constexpr FieldType type = FieldType::Custom;
    static Value get(const solitaire::CardMarks& field);
    static void set(solitaire::CardMarks& field, const Value& value);
};

} // namespace quor::serial
