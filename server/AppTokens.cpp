/*
 * Issues application tokens for the configured app id and secret, and checks them later. The
 * settings are read once, in the constructor, so a changed secret takes effect with the next
 * AppTokens object.
 */
#include "server/AppTokens.h"

#include "server/OAuthSettings.h"
#include "server/Secrets.h"
#include "server/VersionRecord.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>

namespace quor::server {
namespace {
std::string digestOf(std::string_view text)
{
    return Secrets::hex(Secrets::sha256(text));
}
} // namespace

AppTokens::AppTokens(Database& database, const std::filesystem::path& dataFolder, std::function<std::int64_t()> nowMs)
    : _database(database), _nowMs(std::move(nowMs))
{
    const auto settings = OAuthSettings::read(dataFolder);
    _appId = settings.appId;
    _appSecret = settings.appSecret;
    // Without a secret the digest stays empty, which accepts takes as a reason to refuse every
    // token.
    if (!_appSecret.empty())
        _secretDigest = digestOf(_appSecret);
}

std::optional<std::string> AppTokens::issue(const std::string& clientId, const std::string& clientSecret)
{
    // The empty checks come first, since empty credentials would otherwise equal empty settings.
    if (_appId.empty() || _appSecret.empty() || clientId != _appId || !Secrets::sameSecret(clientSecret, _appSecret))
        return std::nullopt;
    auto token = Secrets::newToken();
    const auto digest = digestOf(token);
    _database.write([&](Database& db) {
        auto insert = db.prepare("INSERT INTO app_tokens (hash, secret_hash, created_ms) VALUES (?, ?, ?)");
        insert.bind(1, digest).bind(2, _secretDigest).bind(3, _nowMs());
        insert.step();
        // Runs after the insert, so the new token is among the 32 highest ids that stay.
        auto retire
            = db.prepare("DELETE FROM app_tokens WHERE id NOT IN (SELECT id FROM app_tokens ORDER BY id DESC LIMIT ?)");
        retire.bind(1, static_cast<std::int64_t>(MaxKept));
        retire.step();
    });
    return token;
}

bool AppTokens::accepts(const std::string& token)
{
    if (token.empty() || _secretDigest.empty())
        return false;
    const auto digest = digestOf(token);
    bool found = false;
    _database.read([&](Database& db) {
        auto query = db.prepare("SELECT secret_hash FROM app_tokens WHERE hash = ?");
        query.bind(1, digest);
        // A token issued under another secret may still have its row, but its secret_hash no
        // longer matches and it is refused.
        found = query.step() && Secrets::sameSecret(query.text(0), _secretDigest);
    });
    return found;
}

} // namespace quor::server
