#include "ServerFixture.h"

#include "server/AppTokens.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace quor::server::test {
namespace {
constexpr const char* FormType = "application/x-www-form-urlencoded";
constexpr const char* AppId = "4242";
constexpr const char* AppSecret = "s3cret-of-the-app";

/// A server whose settings name the app and its secret, with two players on it.
class AppTokenTest : public ServerFixture {
protected:
    void SetUp() override
    {
        ServerFixture::SetUp();
        configure(AppSecret);
        _ada = player("ada");
        _grace = player("grace");
    }

    void configure(const std::string& secret)
    {
        nlohmann::json oauth{{"clientId", "web-client"}, {"clientSecret", "web-secret"}, {"appId", AppId}};
        if (!secret.empty())
            oauth["appSecret"] = secret;
        std::ofstream(_data / "settings.json") << nlohmann::json{{"oauth", oauth}}.dump();
        restart();
    }

    httplib::Result requestToken(const std::string& query)
    {
        return client().Get("/graph/oauth/access_token?" + query);
    }

    /// The application token for the configured id and secret, failing the test without one.
    std::string appToken()
    {
        const auto reply = requestToken(
            std::string("client_id=") + AppId + "&client_secret=" + AppSecret + "&grant_type=client_credentials");
        EXPECT_TRUE(reply);
        if (!reply)
            return {};
        EXPECT_EQ(reply->status, 200) << reply->body;
        return nlohmann::json::parse(reply->body, nullptr, false).value("access_token", "");
    }

    static httplib::Headers bearer(const std::string& token) { return {{"Authorization", "Bearer " + token}}; }

    httplib::Result call(
        const std::string& method, const std::string& path, const std::string& token, const std::string& form = "")
    {
        auto connection = client();
        if (method == "GET")
            return connection.Get(path, bearer(token));
        if (method == "DELETE")
            return connection.Delete(path, bearer(token));
        return connection.Post(path, bearer(token), form, FormType);
    }

    static std::string appPath(const std::string& rest) { return std::string("/graph/") + AppId + "/" + rest; }

    static nlohmann::json body(const httplib::Result& reply)
    {
        return reply ? nlohmann::json::parse(reply->body, nullptr, false) : nlohmann::json();
    }

    static int errorCode(const httplib::Result& reply)
    {
        const auto parsed = body(reply);
        return parsed.is_object() && parsed.contains("error") ? parsed["error"].value("code", 0) : 0;
    }

    nlohmann::json achievements(const std::string& token)
    {
        const auto reply = call("GET", appPath("achievements"), token);
        EXPECT_EQ(reply->status, 200) << reply->body;
        return body(reply).value("data", nlohmann::json::array());
    }

    Player _ada;
    Player _grace;
};

TEST_F(AppTokenTest, HandsOutAnAppTokenOnlyForTheConfiguredIdAndSecret)
{
    const auto token = appToken();
    EXPECT_FALSE(token.empty());
    EXPECT_NE(appToken(), token);
    const auto reply = requestToken(
        std::string("client_id=") + AppId + "&client_secret=" + AppSecret + "&grant_type=client_credentials");
    EXPECT_EQ(body(reply)["token_type"], "bearer");

    const std::string id = std::string("client_id=") + AppId;
    const std::string secret = std::string("&client_secret=") + AppSecret;
    const std::vector<std::pair<std::string, int>> refusals = {
        {id + "&client_secret=wrong&grant_type=client_credentials", 401},
        {id + "&client_secret=&grant_type=client_credentials", 401},
        {"client_id=web-client" + secret + "&grant_type=client_credentials", 401},
        {id + secret + "&grant_type=authorization_code", 400},
        {id + secret, 400},
        {id + "&grant_type=client_credentials", 400},
    };
    for (const auto& [query, status] : refusals) {
        const auto refused = requestToken(query);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->status, status) << query;
        EXPECT_NE(errorCode(refused), 0) << refused->body;
        EXPECT_FALSE(body(refused).contains("access_token")) << query;
    }

    // The token in a query is masked as well as the secret it was issued for.
    EXPECT_EQ(client().Get(appPath("achievements") + "?access_token=" + token)->status, 200);
    _server->stop();
    const auto lines = logLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
        [](const std::string& line) { return line.find("/graph/oauth/access_token?") != std::string::npos; }));
    for (const auto& line : lines) {
        EXPECT_EQ(line.find(AppSecret), std::string::npos) << line;
        EXPECT_EQ(line.find(token), std::string::npos) << line;
    }
}

TEST_F(AppTokenTest, RefusesEveryAppTokenWithoutASecretInTheSettings)
{
    configure("");
    for (const auto* query : {"client_id=4242&client_secret=&grant_type=client_credentials",
             "client_id=4242&client_secret=s3cret-of-the-app&grant_type=client_credentials"})
        EXPECT_EQ(requestToken(query)->status, 401) << query;
}

TEST_F(AppTokenTest, KeepsTokensOverARestartUntilTheSecretChanges)
{
    const auto token = appToken();
    restart();
    EXPECT_EQ(call("GET", appPath("achievements"), token)->status, 200);
    configure("a-new-secret");
    EXPECT_EQ(call("GET", appPath("achievements"), token)->status, 401);
}

TEST_F(AppTokenTest, RetiresTheOldestTokensBeyondTheNewestKept)
{
    const auto oldest = appToken();
    std::string newest;
    for (std::size_t i = 0; i < AppTokens::MaxKept; ++i)
        newest = appToken();
    EXPECT_EQ(call("GET", appPath("achievements"), oldest)->status, 401);
    EXPECT_EQ(call("GET", appPath("achievements"), newest)->status, 200);
}

TEST_F(AppTokenTest, RegistersReordersListsAndDeletesTheAppsAchievementPages)
{
    const auto token = appToken();
    const auto path = appPath("achievements");
    const std::string first = "http://assets/solitaire/pieces/1.html";
    const std::string second = "http://assets/solitaire/pieces/2.html";
    const auto encoded = [](const std::string& url) { return httplib::detail::encode_query_param(url); };
    EXPECT_EQ(call("POST", path, token, "achievement=" + encoded(first) + "&display_order=2")->body, "true");
    EXPECT_EQ(call("POST", path, token, "achievement=" + encoded(second) + "&display_order=1")->status, 200);
    auto pages = achievements(token);
    ASSERT_EQ(pages.size(), 2U);
    EXPECT_EQ(pages[0]["url"], second);
    const auto firstId = pages[1]["id"];

    EXPECT_EQ(call("POST", path, token, "achievement=" + encoded(first) + "&display_order=0")->status, 200);
    pages = achievements(token);
    ASSERT_EQ(pages.size(), 2U);
    EXPECT_EQ(pages[0],
        (nlohmann::json{
            {"id", firstId}, {"url", first}, {"title", first}, {"type", "game.achievement"}, {"display_order", 0}}));
    EXPECT_EQ(pages[1]["display_order"], 1);

    for (const auto* bad : {"achievement=", "display_order=3", "achievement=x&display_order=1.5",
             "achievement=x&display_order=2147483648"})
        EXPECT_EQ(call("POST", path, token, bad)->status, 400) << bad;
    EXPECT_EQ(call("DELETE", path + "?achievement=http%3A%2F%2Fnowhere", token)->status, 404);
    EXPECT_EQ(call("DELETE", path, token)->status, 400);

    EXPECT_EQ(call("DELETE", path + "?achievement=" + encoded(first), token)->body, "true");
    EXPECT_EQ(call("POST", path, token, "method=delete&achievement=" + encoded(second))->body, "true");
    EXPECT_TRUE(achievements(token).empty());
}

TEST_F(AppTokenTest, KeepsAccountTokensOffAppPathsAndTheAppTokenOffPeoplesPaths)
{
    const auto token = appToken();
    const std::vector<std::pair<std::string, std::string>> appCalls
        = {{"GET", appPath("achievements")}, {"POST", appPath("achievements")},
            {"DELETE", appPath("achievements?achievement=x")}, {"POST", appPath("accounts/test-users")}};
    for (const auto& [method, path] : appCalls) {
        for (const auto& wrong : {_ada.token, std::string("not-a-token"), std::string()}) {
            const auto reply = call(method, path, wrong, "achievement=x&name=Mallory");
            ASSERT_TRUE(reply);
            EXPECT_EQ(reply->status, 401) << method << " " << path;
            EXPECT_EQ(errorCode(reply), 190) << reply->body;
        }
    }
    EXPECT_EQ(call("GET", "/graph/1111/achievements", token)->status, 401);
    for (const auto* path : {"/graph/me", "/graph/me/friends", "/graph/me/achievements", "/graph/me/apprequests"})
        EXPECT_EQ(call("GET", path, token)->status, 401) << path;
    EXPECT_EQ(call("POST", "/graph/me/achievements", token, "achievement=x")->status, 401);

    // A person's own achievements are as they were.
    const auto mine = "/graph/" + std::to_string(_ada.account) + "/achievements";
    EXPECT_EQ(call("POST", mine, _ada.token, "achievement=page")->body, "true");
    const auto earned = body(call("GET", mine, _grace.token));
    ASSERT_EQ(earned["data"].size(), 1U);
    EXPECT_EQ(earned["data"][0]["data"]["achievement"]["url"], "page");
    EXPECT_EQ(call("DELETE", mine + "?achievement=page", _ada.token)->status, 400);
    EXPECT_TRUE(achievements(token).empty());
}

TEST_F(AppTokenTest, MakesTestUsersWhoAreEveryonesFriendsAndSignInAsAnyone)
{
    const auto token = appToken();
    const auto form = "installed=true&name=Jo+Tester&permissions=basic_info%2Cpublish_actions&locale=en_US";
    const auto made = call("POST", appPath("accounts/test-users"), token, form);
    ASSERT_EQ(made->status, 200) << made->body;
    const auto user = body(made);
    const std::string id = user["id"];
    EXPECT_EQ(id.find_first_not_of("0123456789"), std::string::npos) << id;
    for (const auto* key : {"login_url", "email", "password", "name"})
        EXPECT_FALSE(user.value(key, "").empty()) << key;

    const auto friends = body(call("GET", "/graph/me/friends", user["access_token"]));
    ASSERT_EQ(friends["data"].size(), 2U);
    EXPECT_EQ(friends["data"][0]["id"], std::to_string(_ada.account));
    const auto adasFriends = body(call("GET", "/graph/me/friends", _ada.token))["data"];
    ASSERT_EQ(adasFriends.size(), 2U);
    EXPECT_EQ(adasFriends[1]["id"], id);
    EXPECT_EQ(signIn(user["name"], user["password"])["id"], id);

    const auto twin = body(call("POST", appPath("accounts/test-users"), token, form));
    EXPECT_NE(twin["id"], id);
    EXPECT_NE(twin["name"], user["name"]);

    const std::string longName(41, 'n');
    for (const auto& bad : {"name=" + longName, std::string("name="), std::string("name=Jo%0AEvil"),
             std::string("installed=maybe"), "permissions=" + std::string(1025, 'p')})
        EXPECT_EQ(call("POST", appPath("accounts/test-users"), token, bad)->status, 400) << bad;
    EXPECT_EQ(call("POST", "/graph/9999/accounts/test-users", token, form)->status, 404);
}

} // namespace
} // namespace quor::server::test
