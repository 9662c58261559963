#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace quor::server {

/// The authorization codes of the web sign-in, between the page that signs a player in and the
/// token request that fetches the access token. A code is good for one redemption within
/// Lifetime; it is kept in memory only, under its digest, so a restart voids the codes out.
/// Safe to call from any thread.
class OAuthCodes {
public:
    static constexpr std::chrono::milliseconds Lifetime{60'000};
    /// Past this many the oldest code is dropped, so that unredeemed codes cannot pile up.
    static constexpr std::size_t MaxOutstanding = 1000;

    /// What a code stands for: the account's token, and the client and address it was given to.
    struct Grant {
        std::string clientId;
        std::string redirectUri;
        std::string scope;
        std::string accessToken;
        std::int64_t tokenExpiresMs = 0;
    };

    explicit OAuthCodes(std::function<std::int64_t()> nowMs);

    /// A new random code for grant.
    std::string issue(Grant grant);
    /// The grant of a live code, which is spent whatever the caller then makes of it.
    std::optional<Grant> redeem(const std::string& code);

private:
    struct Entry {
        Grant grant;
        std::int64_t expiresMs = 0;
    };

    void dropExpired(std::int64_t now);

    std::function<std::int64_t()> _nowMs;
    std::mutex _lock;
    std::map<std::string, Entry> _codes;
};

} // namespace quor::server
