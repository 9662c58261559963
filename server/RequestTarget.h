#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quor::server {

/// A request's raw target split into path segments and query items, each percent-decoded on its
/// own, so that a "%2F" inside a segment (a chat line, a match id) stays inside it.
class RequestTarget {
public:
    /// None when the target is not an absolute path or holds a broken percent escape.
    static std::optional<RequestTarget> parse(std::string_view target);

    const std::vector<std::string>& segments() const { return _segments; }
    const std::vector<std::pair<std::string, std::string>>& query() const { return _query; }
    /// The first value of key, or none.
    std::optional<std::string> value(std::string_view key) const;

    /// The target with the value of every credential (access_token, code, client_secret,
    /// passphrase) and the device id after "/devices/" blanked out, for logs.
    static std::string masked(std::string_view target);

private:
    std::vector<std::string> _segments;
    std::vector<std::pair<std::string, std::string>> _query;
};

} // namespace quor::server
