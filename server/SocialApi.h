#pragma once

#include "server/Exchange.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quor::server {

class Database;
class Accounts;
class AppRequests;
class SocialGraph;
class Scores;
class Achievements;
class FeedPosts;
class SocialAppApi;

/// The social network's web API under /graph, in the network's own wire shapes: graph paths
/// with their parameters in the query or, for a POST, in a form body; replies in JSON, lists as
/// {"data":[...]}, failures as {"error":{"message","type","code"}}. The caller is named by the
/// account token of the game's sign-in, sent as "Authorization: Bearer <token>" or as the
/// access_token parameter. A path's first
/// segment after /graph is "me" or a network id, which is an account number. Pictures need no
/// token. The paths that name the app id instead are the app's own, on an application token
/// (see SocialAppApi). Called from the server's threads, several at once.
class SocialApi {
public:
    /// The address the caller reached this server at, for links back to it.
    using BaseUrl = std::function<std::string(const Call&)>;

    /// The app's credentials are read from the data folder's settings; throws std::runtime_error
    /// when they cannot be.
    SocialApi(Database& database, Accounts& accounts, AppRequests& inbox, const std::filesystem::path& dataFolder,
        std::function<std::int64_t()> nowMs, BaseUrl baseUrl);
    ~SocialApi();

    Reply person(Call& call);
    Reply friends(Call& call);
    /// graph/fql?q=: the user-table query of SocialQuery.
    Reply query(Call& call);
    Reply picture(Call& call);
    Reply readScores(Call& call);
    Reply postScore(Call& call);
    /// A person's achievements, or the pages the app registered when the path names the app.
    Reply readAchievements(Call& call);
    Reply postAchievement(Call& call);
    /// Only the app's pages are deleted.
    Reply deleteAchievement(Call& call);
    /// graph/oauth/access_token.
    Reply appToken(Call& call);
    /// graph/<app id>/accounts/test-users.
    Reply createTestUser(Call& call);
    Reply readFeed(Call& call);
    Reply postFeed(Call& call);
    Reply readRequests(Call& call);
    /// An app request by its id, "<request>_<recipient>" as the inbox lists it, or the bare
    /// request number; by DELETE, or by POST with method=delete as the network allows.
    Reply deleteObject(Call& call);

private:
    using Params = std::vector<std::pair<std::string, std::string>>;

    /// Whose path it may be: the caller's own only, or anyone's (a friend's, as everyone is).
    enum class Subject { None, Own, Anyone };

    struct Access {
        std::optional<Reply> refused;
        std::int64_t caller = 0;
        std::int64_t subject = 0;
        Params params;

        std::optional<std::string> param(std::string_view key) const;
    };

    Access open(const Call& call, Subject subject);
    /// The records of the person the path names, which anyone may read, as the network's list:
    /// rows(person id) gives them, shape(row, owner) writes one.
    template <class Rows, class Shape> Reply readOwned(Call& call, const Rows& rows, const Shape& shape);
    std::string pictureUrl(const Call& call, std::int64_t id, std::string_view type) const;

    Accounts& _accounts;
    AppRequests& _inbox;
    std::function<std::int64_t()> _nowMs;
    BaseUrl _baseUrl;
    std::unique_ptr<SocialGraph> _graph;
    std::unique_ptr<Scores> _scores;
    std::unique_ptr<Achievements> _achievements;
    std::unique_ptr<FeedPosts> _feed;
    std::unique_ptr<SocialAppApi> _app;
};

} // namespace quor::server
