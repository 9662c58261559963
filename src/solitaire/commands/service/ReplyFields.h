#pragma once

#include "engine/serial/Value.h"

#include <cstdint>
#include <optional>
#include <string>

namespace quor::solitaire {

/// Strict readings of the values inside server replies: a value of the wrong kind reads as
/// nothing, so that the command can count the reply as a failed attempt.
class ReplyFields {
public:
    ReplyFields() = delete;

    /// A whole number from 0 to 2^32 - 1, written as a number or as decimal digits.
    static std::optional<std::uint32_t> revision(const serial::Value& value);
    /// A count from 0 to 2^31 - 1, in either form.
    static std::optional<std::int32_t> count(const serial::Value& value);
    /// A finite number, in either form.
    static std::optional<double> number(const serial::Value& value);
    static std::optional<std::string> text(const serial::Value& value);
};

} // namespace quor::solitaire
