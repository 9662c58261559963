#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quor::core {

/// Base64 with the standard alphabet, padded with "=", no line breaks: store receipts as text.
class Base64 {
public:
    static std::string encode(std::span<const std::uint8_t> bytes);
    /// Stops at the first "=" or at the first character outside the alphabet, and gives what
    /// was decoded before it.
    static std::vector<std::uint8_t> decode(std::string_view text);
};

} // namespace quor::core
