#pragma once

#include <string>
#include <string_view>

namespace quor::core {

/// Ids, numbers, words and tokens as they go into a path segment or a query value of the game
/// server: only what would end or split them is percent-encoded, so that ordinary ids and the
/// "," and ":" separators of list values reach the server unchanged.
class UrlValue {
public:
    /// Encodes "/", "?", "#", "&", "=", "+", "%", blanks, control characters and every byte
    /// outside ASCII, as "%" and two capital hexadecimal digits.
    static std::string encode(std::string_view value);
    /// True when the URL is plain HTTP to a host other than this machine.
    static bool isPlainToAnotherHost(std::string_view url);
};

} // namespace quor::core
