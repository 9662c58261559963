#include "server/OAuthCodes.h"

#include "server/Secrets.h"

#include <algorithm>

namespace quor::server {

OAuthCodes::OAuthCodes(std::function<std::int64_t()> nowMs) : _nowMs(std::move(nowMs))
{
}

std::string OAuthCodes::issue(Grant grant)
{
    auto code = Secrets::newToken();
    const auto now = _nowMs();
    std::lock_guard guard(_lock);
    dropExpired(now);
    if (_codes.size() >= MaxOutstanding) {
        const auto oldest = std::min_element(_codes.begin(), _codes.end(),
            [](const auto& a, const auto& b) { return a.second.expiresMs < b.second.expiresMs; });
        _codes.erase(oldest);
    }
    _codes[Secrets::sha256(code)] = {std::move(grant), now + Lifetime.count()};
    return code;
}

std::optional<OAuthCodes::Grant> OAuthCodes::redeem(const std::string& code)
{
    const auto now = _nowMs();
    std::lock_guard guard(_lock);
    dropExpired(now);
    const auto found = _codes.find(Secrets::sha256(code));
    if (found == _codes.end())
        return std::nullopt;
    auto grant = std::move(found->second.grant);
    _codes.erase(found);
    return grant;
}

void OAuthCodes::dropExpired(std::int64_t now)
{
    std::erase_if(_codes, [now](const auto& item) { return item.second.expiresMs <= now; });
}

} // namespace quor::server
