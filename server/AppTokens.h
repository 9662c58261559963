#pragma once

#include "server/Database.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace quor::server {

/// The game's own credentials on the social network: its app id and app secret, the "appId" and
/// "appSecret" of the "oauth" record in the data folder's settings.json, and the application
/// tokens handed out for them. A token is random and kept only as its digest, together with the
/// digest of the secret it was issued under, so that a new secret retires every earlier token.
/// Without a secret no token is issued. Safe to call from any thread.
class AppTokens {
public:
    /// The newest tokens kept; issuing one more retires the oldest.
    static constexpr std::size_t MaxKept = 32;

    /// Throws std::runtime_error for a settings file or "oauth" record that cannot be read.
    AppTokens(Database& database, const std::filesystem::path& dataFolder, std::function<std::int64_t()> nowMs);

    /// Empty when none is configured.
    const std::string& appId() const { return _appId; }
    /// A new token, or nothing when the id or the secret is not the configured one.
    std::optional<std::string> issue(const std::string& clientId, const std::string& clientSecret);
    bool accepts(const std::string& token);

private:
    Database& _database;
    std::function<std::int64_t()> _nowMs;
    std::string _appId;
    std::string _appSecret;
    std::string _secretDigest;
};

} // namespace quor::server
