#pragma once

#include "server/Exchange.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace quor::server {

class Database;
class Accounts;
class AppTokens;
class AppAchievements;
namespace graph {
struct Params;
}

/// The calls the game makes on the social network as itself rather than as a player, named by an
/// application token: graph/oauth/access_token hands one out for the app id and app secret of the
/// settings (see AppTokens). It serves only the paths whose first segment after /graph is the app
/// id, and acts as nobody; an account token does not serve those paths. The app registers its
/// achievement pages, and makes test users: accounts like any other, under a generated name that
/// the reply gives as "name", with the passphrase as "password". Failures take the network's
/// shape (see GraphWire). Called from the server's threads, several at once.
class SocialAppApi {
public:
    using BaseUrl = std::function<std::string(const Call&)>;

    /// Throws std::runtime_error when the settings cannot be read.
    SocialAppApi(Database& database, Accounts& accounts, const std::filesystem::path& dataFolder,
        std::function<std::int64_t()> nowMs, BaseUrl baseUrl);
    ~SocialAppApi();

    /// Whether the call's path names the app, rather than a person.
    bool namesApp(const Call& call) const;
    /// ?client_id=&client_secret=&grant_type=client_credentials.
    Reply appToken(Call& call);
    Reply readAchievements(Call& call);
    /// Registers the page, or moves it to its new display_order; with method=delete, deletes it.
    Reply postAchievement(Call& call);
    Reply deleteAchievement(Call& call);
    Reply createTestUser(Call& call);

private:
    /// The refusal of a call whose parameters could not be read or that lacks the application
    /// token, or nothing.
    std::optional<Reply> refusal(const Call& call, const graph::Params& params);

    Accounts& _accounts;
    BaseUrl _baseUrl;
    std::unique_ptr<AppTokens> _tokens;
    std::unique_ptr<AppAchievements> _achievements;
};

} // namespace quor::server
