/*
 * Exercises the server's /graph paths: friends, user queries, scores, achievements, feeds and
 * requests. Three players are signed in before each test, and most calls carry the caller's token
 * in a bearer header. Replies are read either as a list under "data" or as an error record with a
 * code. Several tests end by reading the list again, which shows that refused calls changed
 * nothing.
 */
#include "ServerFixture.h"

#include "server/Achievements.h"
#include "server/FeedPosts.h"

#include <string>
#include <vector>

namespace quor::server::test {
namespace {
constexpr const char* FormType = "application/x-www-form-urlencoded";

class SocialApiTest : public ServerFixture {
protected:
    // The base set-up has to run first, since signing in needs a running server. The friends test
    // expects grace before alan, the order used here.
    void SetUp() override
    {
        ServerFixture::SetUp();
        _ada = player("ada");
        _grace = player("grace");
        _alan = player("alan");
    }

    // Carries the token in a header, where withLogin() puts it in the query.
    static httplib::Headers bearer(const Player& caller) { return {{"Authorization", "Bearer " + caller.token}}; }

    httplib::Result get(const std::string& path, const Player& caller) { return client().Get(path, bearer(caller)); }

    httplib::Result post(const std::string& path, const std::string& form, const Player& caller)
    {
        return client().Post(path, bearer(caller), form, FormType);
    }

    /// The reply's {"data":[...]} list, failing the test on another status.
    nlohmann::json list(const std::string& path, const Player& caller)
    {
        const auto reply = get(path, caller);
        EXPECT_TRUE(reply);
        if (!reply)
            return {};
        EXPECT_EQ(reply->status, 200) << path << ": " << reply->body;
        // A reply without a data member reads as an empty list.
        return nlohmann::json::parse(reply->body, nullptr, false).value("data", nlohmann::json::array());
    }

    static std::string digits(const Player& player) { return std::to_string(player.account); }

    static int errorCode(const httplib::Result& reply)
    {
        const auto body = nlohmann::json::parse(reply->body, nullptr, false);
        // Gives 0 when there is no error code, as for the plain body true. The contains() check is
        // needed because looking up a missing key in a const json object is undefined.
        return body.is_object() && body.contains("error") ? body["error"].value("code", 0) : 0;
    }

    Player _ada;
    Player _grace;
    Player _alan;
};

TEST_F(SocialApiTest, ListsEveryoneElseAsAFriendAndAnswersTheirDetailsByQuery)
{
    const auto friends = list("/graph/me/friends", _ada);
    ASSERT_EQ(friends.size(), 2U);
    EXPECT_EQ(friends[0], (nlohmann::json{{"id", digits(_grace)}, {"name", "grace"}}));
    EXPECT_EQ(friends[1], (nlohmann::json{{"id", digits(_alan)}, {"name", "alan"}}));

    // Asks for alan, an unknown id and grace, in that order. The rows keep the order asked for and
    // the unknown id gets none, so two come back.
    const auto query = "SELECT uid, profile_update_time, birthday_date, pic_square, username, pic, hometown_location, "
                       "sex FROM user WHERE uid IN ("
        + digits(_alan) + ",99999," + digits(_grace) + ")";
    const auto rows = list("/graph/fql?q=" + httplib::detail::encode_query_param(query), _ada);
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0]["uid"], digits(_alan));
    EXPECT_EQ(rows[0]["username"], "alan");
    EXPECT_EQ(rows[1]["uid"], digits(_grace));
    // The query names eight fields, so eight keys mean that a row has a member for each of them,
    // even those the test does not look at.
    std::vector<std::string> keys;
    for (const auto& [key, value] : rows[0].items())
        keys.push_back(key);
    EXPECT_EQ(keys.size(), 8U);
    const std::string square = rows[0]["pic_square"];
    const std::string base = "http://127.0.0.1:" + std::to_string(_server->port());
    EXPECT_EQ(square, base + "/graph/" + digits(_alan) + "/picture?type=square");
    // The picture address is absolute. Cutting off the base leaves the path, which is fetched
    // without any token.
    const auto picture = client().Get(square.substr(base.size()));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->status, 200);
    EXPECT_EQ(picture->get_header_value("Content-Type"), "image/png");

    const auto me = nlohmann::json::parse(get("/graph/me", _grace)->body);
    EXPECT_EQ(me["id"], digits(_grace));
    EXPECT_EQ(me["name"], "grace");
}

TEST_F(SocialApiTest, RefusesMalformedQueriesAndNeverRunsTheirText)
{
    // A second statement, a condition on another column and a nested select: none fits the one
    // accepted form.
    const std::vector<std::string> queries
        = {"SELECT uid FROM user WHERE uid = 1; DELETE FROM accounts", "SELECT name FROM user WHERE name = 'ada'",
            "SELECT uid, pic FROM user WHERE uid IN (SELECT uid2 FROM friend WHERE uid1 = me())"};
    for (const auto& query : queries) {
        const auto reply = get("/graph/fql?q=" + httplib::detail::encode_query_param(query), _ada);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 400) << query;
        EXPECT_EQ(errorCode(reply), 100) << reply->body;
    }
    EXPECT_EQ(get("/graph/fql", _ada)->status, 400);
    // Both friends are still listed, so the DELETE in the first text had no effect.
    EXPECT_EQ(list("/graph/me/friends", _ada).size(), 2U);
}

TEST_F(SocialApiTest, AsksForTheAccountTokenOnEveryPathButPictures)
{
    const std::vector<std::pair<std::string, std::string>> calls = {{"GET", "/graph/me"}, {"GET", "/graph/me/friends"},
        {"GET", "/graph/fql?q=SELECT%20uid%20FROM%20user%20WHERE%20uid%20%3D%201"}, {"GET", "/graph/app/scores"},
        {"POST", "/graph/me/scores"}, {"GET", "/graph/me/achievements"}, {"POST", "/graph/me/achievements"},
        {"GET", "/graph/me/feed"}, {"POST", "/graph/me/feed"}, {"GET", "/graph/me/apprequests"},
        {"DELETE", "/graph/1_1"}};
    // Only the token counts here, since bearer() reads nothing else of the player.
    const Player stranger{"FB_0", "not-a-token", 0};
    for (const auto& [method, path] : calls) {
        // Each call is made twice, once with no header and once with an unknown token, and both
        // must get the same answer.
        for (const auto& headers : {httplib::Headers{}, bearer(stranger)}) {
            auto connection = client();
            // All POST calls send the same score form, even to paths that expect other fields. The
            // 401 therefore has to come before the form is judged.
            const auto reply = method == "GET" ? connection.Get(path, headers)
                : method == "POST"             ? connection.Post(path, headers, "score=1", FormType)
                                               : connection.Delete(path, headers);
            ASSERT_TRUE(reply) << path;
            EXPECT_EQ(reply->status, 401) << method << " " << path;
            EXPECT_NE(reply->body.find(GameServer::BadTokenMarker), std::string::npos) << reply->body;
            EXPECT_EQ(errorCode(reply), 190);
        }
    }
    // The token is also accepted as a query parameter, which is the case where it could end up in
    // a logged target. The loop below checks that it does not.
    const auto byParameter = client().Get("/graph/me/friends?access_token=" + _ada.token);
    EXPECT_EQ(byParameter->status, 200);
    for (const auto& line : logLines())
        EXPECT_EQ(line.find(_ada.token), std::string::npos) << line;
    EXPECT_EQ(client().Get("/graph/" + digits(_ada) + "/picture")->status, 200);
}

TEST_F(SocialApiTest, KeepsOneScoreAPlayerThatOnlyThePlayerPostsAndEveryFriendReads)
{
    // A player may name the own account by number as well as by "me".
    EXPECT_EQ(post("/graph/" + digits(_ada) + "/scores", "score=5", _ada)->body, "true");
    EXPECT_EQ(post("/graph/me/scores", "score=4194304", _grace)->status, 200);
    // The lower score replaces the higher one: the list below shows 70, so the latest post counts
    // and not the best.
    EXPECT_EQ(post("/graph/me/scores", "score=70", _grace)->status, 200);
    const auto forged = post("/graph/" + digits(_ada) + "/scores", "score=900", _grace);
    EXPECT_EQ(forged->status, 403);
    EXPECT_EQ(errorCode(forged), 200);
    // Empty, fractional, one above the largest signed 32-bit number, not a number, and a form
    // without the score field.
    for (const auto* bad : {"score=", "score=1.5", "score=2147483648", "score=x", "points=3"})
        EXPECT_EQ(post("/graph/me/scores", bad, _alan)->status, 400) << bad;

    // alan's posts were all refused, so only two players are listed. grace's 70 is expected before
    // ada's 5 although ada posted first.
    const auto scores = list("/graph/some-app-id/scores", _alan);
    ASSERT_EQ(scores.size(), 2U);
    EXPECT_EQ(scores[0], (nlohmann::json{{"user", {{"id", digits(_grace)}, {"name", "grace"}}}, {"score", 70}}));
    EXPECT_EQ(scores[1]["user"]["id"], digits(_ada));
    EXPECT_EQ(scores[1]["score"], 5);
}

TEST_F(SocialApiTest, RecordsEachAchievementPageOnceForItsPlayer)
{
    const std::string page = "achievement=http%3A%2F%2Fassets%2Fsolitaire%2Fpieces%2F3.html";
    EXPECT_EQ(post("/graph/me/achievements", page, _ada)->body, "true");
    // The same page again, now under the account number, is answered with 200 but adds no second
    // record: the list below has one entry.
    EXPECT_EQ(post("/graph/" + digits(_ada) + "/achievements", page, _ada)->status, 200);
    EXPECT_EQ(post("/graph/" + digits(_ada) + "/achievements", page, _grace)->status, 403);
    EXPECT_EQ(post("/graph/me/achievements", "achievement=", _ada)->status, 400);
    // One byte over the limit.
    const std::string huge(Achievements::MaxUrlBytes + 1, 'a');
    EXPECT_EQ(post("/graph/me/achievements", "achievement=" + huge, _ada)->status, 400);

    // grace may read ada's achievements, though she was refused when posting to them.
    const auto earned = list("/graph/" + digits(_ada) + "/achievements", _grace);
    ASSERT_EQ(earned.size(), 1U);
    EXPECT_EQ(earned[0]["data"]["achievement"]["url"], "http://assets/solitaire/pieces/3.html");
    EXPECT_EQ(earned[0]["from"]["id"], digits(_ada));
    EXPECT_EQ(get("/graph/424242/achievements", _ada)->status, 404);
}

TEST_F(SocialApiTest, PostsStoriesToTheCallersOwnFeedOnly)
{
    // An empty message is accepted here because the form has a link. The plus signs and escapes
    // come back decoded in the feed below.
    const auto story = post("/graph/" + digits(_ada) + "/feed",
        "type=game&link=apps%2Fsolitaire%3F0.5&picture=p.jpg&caption=Won&description=In+3+turns&message=", _ada);
    ASSERT_EQ(story->status, 200) << story->body;
    const auto id = nlohmann::json::parse(story->body)["id"].get<std::string>();
    // A story's id starts with the number of the account that owns the feed.
    EXPECT_TRUE(id.starts_with(digits(_ada) + "_")) << id;
    EXPECT_EQ(post("/graph/me/feed", "link=l&message=no+type", _ada)->status, 200);

    EXPECT_EQ(post("/graph/" + digits(_ada) + "/feed", "message=hi", _grace)->status, 403);
    // A type and a caption alone are refused, with neither a link nor a message.
    EXPECT_EQ(post("/graph/me/feed", "type=game&caption=nothing+to+show", _ada)->status, 400);
    const std::string huge(FeedPosts::MaxFieldBytes + 1, 'm');
    EXPECT_EQ(post("/graph/me/feed", "message=" + huge, _ada)->status, 400);
    // %zz is not a valid escape, so the whole form is refused.
    EXPECT_EQ(post("/graph/me/feed", "message=%zz", _ada)->status, 400);

    // The newest story comes first, and the four refused posts left no trace. A story sent without
    // a type is listed with an empty one.
    const auto feed = list("/graph/" + digits(_ada) + "/feed", _grace);
    ASSERT_EQ(feed.size(), 2U);
    EXPECT_EQ(feed[0]["message"], "no type");
    EXPECT_EQ(feed[0]["type"], "");
    EXPECT_EQ(feed[1]["id"], id);
    EXPECT_EQ(feed[1]["link"], "apps/solitaire?0.5");
    EXPECT_EQ(feed[1]["description"], "In 3 turns");
}

TEST_F(SocialApiTest, ShowsAnInboxToItsOwnerWhoAloneDeletesItsRequests)
{
    // Two requests travel in one body, addressed by the prefixed user id. The data member is JSON
    // kept as text, and it has to come back character for character.
    const nlohmann::json gifts
        = {{{"message", "A heart for you"}, {"to", _ada.id}, {"data", R"({"gift":"gem_heart","from":"2"})"}},
            {{"message", "Another"}, {"to", _ada.id}, {"data", "{}"}}};
    // Sent through the game's own path and read back under /graph, so both have to work on the
    // same requests.
    ASSERT_EQ(
        client().Post(withLogin("/me/solitaire/apprequests", _grace.token), gifts.dump(), "text/plain")->status, 200);

    const auto inbox = list("/graph/" + digits(_ada) + "/apprequests", _ada);
    ASSERT_EQ(inbox.size(), 2U);
    const std::string first = inbox[0]["id"];
    // The id joins the request's number and the recipient's account number with an underscore.
    EXPECT_TRUE(first.ends_with("_" + digits(_ada))) << first;
    EXPECT_EQ(inbox[0]["from"], (nlohmann::json{{"id", digits(_grace)}, {"name", "grace"}}));
    EXPECT_EQ(inbox[0]["message"], "A heart for you");
    EXPECT_EQ(inbox[0]["data"], R"({"gift":"gem_heart","from":"2"})");
    EXPECT_EQ(get("/graph/" + digits(_ada) + "/apprequests", _grace)->status, 403);
    // The sender's own inbox stays empty.
    EXPECT_TRUE(list("/graph/me/apprequests", _grace).empty());

    // Takes the part before the underscore. The number alone, or with a wrong ending, names no
    // request and gives 404, whereas the full id in the wrong hands gives 403.
    const auto number = first.substr(0, first.find('_'));
    EXPECT_EQ(client().Delete("/graph/" + first, bearer(_grace))->status, 403);
    EXPECT_EQ(client().Delete("/graph/" + number, bearer(_grace))->status, 404);
    EXPECT_EQ(client().Delete("/graph/" + number + "_x", bearer(_ada))->status, 404);
    const auto deleted = client().Delete("/graph/" + first, bearer(_ada));
    EXPECT_EQ(deleted->status, 200);
    EXPECT_EQ(deleted->body, "true");
    // Deleting a second time finds nothing, so the first delete really removed the request.
    EXPECT_EQ(client().Delete("/graph/" + first, bearer(_ada))->status, 404);

    const std::string second = inbox[1]["id"];
    // A POST to a request's id deletes it only when the form says method=delete; without that it
    // is refused and the request stays.
    EXPECT_EQ(post("/graph/" + second, "", _ada)->status, 400);
    EXPECT_EQ(post("/graph/" + second, "method=delete", _ada)->body, "true");
    EXPECT_TRUE(list("/graph/me/apprequests", _ada).empty());
}

TEST_F(SocialApiTest, AnswersUnknownUsersWithNotFound)
{
    // An unknown number, a name in place of a number and an id with the "FB_" prefix are all
    // treated as unknown users.
    for (const auto* path : {"/graph/424242", "/graph/ada/friends", "/graph/424242/feed", "/graph/FB_1/feed"}) {
        const auto reply = get(path, _ada);
        EXPECT_EQ(reply->status, 404) << path;
        EXPECT_EQ(errorCode(reply), 803) << path;
    }
    // grace does exist, so asking for her friends is forbidden and not unknown.
    EXPECT_EQ(get("/graph/" + digits(_grace) + "/friends", _ada)->status, 403);
}

} // namespace
} // namespace quor::server::test
