#pragma once

#include <string>
#include <string_view>

namespace quor::serial {

/// The text with every byte sequence that is not well-formed UTF-8 (stray continuation bytes,
/// overlong forms, surrogates, truncated sequences) replaced by U+FFFD.
std::string validUtf8(std::string_view text);

} // namespace quor::serial
