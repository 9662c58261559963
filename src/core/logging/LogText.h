#pragma once

#include "engine/serial/Value.h"

#include <concepts>
#include <cstddef>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace quor::core {

/// The text of one extra value of a log line: numbers in their shortest decimal form, booleans
/// "true" or "false", null "null", a list its elements joined by ",", texts as they are.
template <class T> std::string logText(const T& value);

/// The message and its extra values, as a logger passes them on.
using LogPieces = std::vector<std::string>;

/// The pieces appended to each other with nothing between them.
std::string concatenated(std::string_view message, const LogPieces& extra);
/// The pieces joined by the separator.
std::string joined(const LogPieces& pieces, std::string_view separator);

namespace detail {
template <class T>
concept TextLike = std::convertible_to<const T&, std::string_view>;

template <class T>
concept ListLike = std::ranges::input_range<const T> && !TextLike<T> && !std::same_as<T, serial::Value>;

template <class T> struct IsOptional : std::false_type {
};
template <class U> struct IsOptional<std::optional<U>> : std::true_type {
};
} // namespace detail

template <class T> std::string logText(const T& value)
{
    if constexpr (std::same_as<T, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::same_as<T, char>) {
        return std::string(1, value);
    } else if constexpr (std::integral<T>) {
        return std::to_string(value);
    } else if constexpr (std::floating_point<T>) {
        return serial::numberToText(static_cast<double>(value));
    } else if constexpr (std::same_as<T, std::nullptr_t>) {
        return "null";
    } else if constexpr (detail::TextLike<T>) {
        if constexpr (std::is_pointer_v<T>) {
            if (value == nullptr) {
                return "null";
            }
        }
        return std::string(std::string_view(value));
    } else if constexpr (std::same_as<T, serial::Value>) {
        return value.toText();
    } else if constexpr (detail::IsOptional<T>::value) {
        return value ? logText(*value) : std::string("null");
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<std::underlying_type_t<T>>(value));
    } else {
        static_assert(detail::ListLike<T>, "a log value is a number, a boolean, a text, null, a Value or a list");
        LogPieces pieces;
        for (const auto& element : value) {
            pieces.push_back(logText(element));
        }
        return joined(pieces, ",");
    }
}

} // namespace quor::core
