#pragma once

#include "engine/serial/Value.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace quor::serial {

struct JsonLimits {
    static constexpr std::size_t defaultMaxBytes = 64u << 20;
    static constexpr int defaultMaxDepth = 512;

    std::size_t maxBytes = defaultMaxBytes;
    int maxDepth = defaultMaxDepth;
};

/// JSON text to Value and back. Objects keep their key order (a repeated key keeps its first
/// place and its last value); integers that fit 32 bits read as int32, other numbers as double.
class Json {
public:
    /// Throws ParseError for text that is malformed, truncated, nested deeper or longer than the limits.
    static Value parse(std::string_view text, const JsonLimits& limits = {});

    /// Compact JSON. Not-a-number and infinities become null, undefined members are left out
    /// (undefined in a list is null), typed objects are plain objects, byte arrays and vectors are
    /// lists of numbers, a dictionary is an object keyed by its keys' text, a date its ISO text,
    /// XML its text. Bytes that are not UTF-8 are written as U+FFFD, so the result always parses.
    /// Throws EncodeError for a value that contains itself or nests deeper than the limit.
    static std::string write(const Value& value, int maxDepth = JsonLimits::defaultMaxDepth);
};

} // namespace quor::serial
