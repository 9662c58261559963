#pragma once

#include <optional>
#include <string>

namespace quor::core {

/// Keeps the access token out of what the client logs: warnings also go to analytics.
class TokenMask {
public:
    /// The text with the value of every "access_token=" query item cut out, and every other
    /// appearance of the token, plain or percent-encoded, too.
    static std::string apply(std::string text, const std::optional<std::string>& token);
};

} // namespace quor::core
