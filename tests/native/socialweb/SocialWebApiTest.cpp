/*
 * Tests the social web client over HTTP against a real game server in a temporary folder. Replies
 * come through callbacks that fill an Answer, and wait pumps the HTTP client until one has
 * arrived, which lets call hand back a plain value to check. Tokens given out by signIn are
 * collected beside the server's log lines, and TearDown searches every line for every token. The
 * server must have stopped before those lines are read and the folder is removed.
 */
#include "native/socialweb/SocialWebApi.h"

#include "engine/io/HttpClient.h"
#include "engine/serial/Json.h"
#include "server/GameServer.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <unistd.h>

namespace quor::native::test {

namespace {

// Short waits let the loop pump and look at its deadline again and again; the ten seconds bound a
// whole wait as well as the connecting and reading of the sign-in client.
constexpr auto pumpWait = std::chrono::milliseconds(20);
constexpr auto mostWait = std::chrono::seconds(10);

struct Answer {
    serial::Value result;
    serial::Value failure;
    // Both values may be nullish before a reply, so this flag is what tells an answer from none
    // yet.
    bool arrived = false;
};

/// The real game server over a folder of its own, with its log lines kept.
class SocialWebApiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs that run at the same time out of each other's
        // folders. Anything left under the same name is removed first, so the server starts
        // without old accounts or scores.
        _folder = std::filesystem::temp_directory_path() / ("native-socialweb-" + std::to_string(getpid()));
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder / "content");
        std::ofstream(_folder / "content" / "config.xml") << "<config/>";
        server::GameServer::Options options;
        options.dataFolder = _folder / "data";
        options.contentFolder = _folder / "content";
        options.threads = 8;
        // The server calls this from its own threads, so the list is changed under the lock. It
        // also captures the fixture, which has to stay alive until the server is gone.
        options.log = [this](const std::string& line) {
            std::lock_guard guard(_logLock);
            _serverLog.push_back(line);
        };
        _server = std::make_unique<server::GameServer>(options);
        _server->start();
        api = std::make_shared<SocialWebApi>(_server->url());
    }
    void TearDown() override
    {
        // The server's threads log until it has stopped, so the lines are read only then.
        _server.reset();
        std::lock_guard guard(_logLock);
        for (const auto& line : _serverLog) {
            for (const auto& token : _tokens) {
                // The search covers the whole line, so a token inside a longer address is found as
                // well. An empty token from a failed sign-in would match at position 0 of any line
                // and fail here too.
                EXPECT_EQ(line.find(token), std::string::npos) << "a token in the log: " << line;
            }
        }
        std::filesystem::remove_all(_folder);
    }

    /// The account's id and token.
    std::pair<std::string, std::string> signIn(const std::string& name)
    {
        // This client blocks until the reply is in, so signing in needs none of the pumping that
        // calls through api do.
        httplib::Client client(_server->url());
        client.set_connection_timeout(mostWait);
        client.set_read_timeout(mostWait);
        // The passphrase follows from the name, "pass-ann" for "ann", so a name goes with one
        // passphrase wherever it is used.
        const nlohmann::json body{{"name", name}, {"passphrase", "pass-" + name}};
        const auto reply = client.Post("/accounts/sign-in", body.dump(), "text/plain;charset=UTF-8");
        EXPECT_TRUE(reply && reply->status == 200);
        // Without a reply the text "{}" is parsed instead, which gives an empty id and token; the
        // expectation above has already recorded the failure.
        const auto record = nlohmann::json::parse(reply ? reply->body : "{}");
        const auto token = record.value("accessToken", "");
        _tokens.push_back(token);
        return {record.value("id", ""), token};
    }

    // The callback writes through a reference, so the Answer must live until the reply has come.
    // Result, failure and flag are set in one assignment.
    static ISocialWebApi::Reply into(Answer& answer)
    {
        return [&answer](const serial::Value& result, const serial::Value& failure) {
            answer = {result, failure, true};
        };
    }
    // The flag is tested before the first pause, so a reply given during the call itself returns
    // at once. False means the deadline passed with no reply.
    static bool wait(const Answer& answer)
    {
        const auto deadline = std::chrono::steady_clock::now() + mostWait;
        while (!answer.arrived && std::chrono::steady_clock::now() < deadline) {
            io::HttpClient::wait(pumpWait);
            io::HttpClient::pump();
        }
        return answer.arrived;
    }
    Answer call(const std::string& path, const WebParams& params = {}, const std::string& method = "GET")
    {
        Answer answer;
        api->api(path, params, method, into(answer));
        EXPECT_TRUE(wait(answer)) << path;
        return answer;
    }

    std::shared_ptr<SocialWebApi> api;

private:
    std::filesystem::path _folder;
    std::unique_ptr<server::GameServer> _server;
    std::mutex _logLock;
    std::vector<std::string> _serverLog;
    std::vector<std::string> _tokens;
};

} // namespace

TEST_F(SocialWebApiTest, ASessionListsFriendsAndQueriesTheirDetails)
{
    // Both accounts are needed: bob asks, and ann is the one friend he is expected to have, though
    // no step here makes them friends.
    const auto [annId, annToken] = signIn("ann");
    const auto [bobId, bobToken] = signIn("bob");
    api->setSession(bobToken);
    ASSERT_TRUE(api->hasSession());

    const auto friends = call("/me/friends");
    ASSERT_TRUE(friends.failure.isNullish()) << serial::Json::write(friends.failure);
    ASSERT_TRUE(friends.result.isArray()) << "a list reply is the list itself";
    ASSERT_EQ(friends.result.asArray().size(), 1u);
    EXPECT_EQ(friends.result.at(0).get("id").toText(), annId);
    EXPECT_EQ(friends.result.at(0).get("name").toText(), "ann");

    Answer rows;
    // Ann's id goes into the query as a bare number, and bob's session signs the request.
    api->fql("SELECT uid, pic_square, pic, sex FROM user WHERE uid IN (" + annId + ")", into(rows));
    ASSERT_TRUE(wait(rows));
    ASSERT_TRUE(rows.result.isArray()) << serial::Json::write(rows.failure);
    ASSERT_EQ(rows.result.asArray().size(), 1u);
    EXPECT_EQ(rows.result.at(0).get("uid").toText(), annId);
    // Only the "/picture" part is checked; the rest of the address is left open.
    EXPECT_NE(rows.result.at(0).get("pic_square").toText().find("/picture"), std::string::npos);
}

TEST_F(SocialWebApiTest, ACallsOwnTokenSignsItWithoutASession)
{
    const auto [annId, annToken] = signIn("ann");
    // No session is set, so the token among the parameters is all that signs this request. The
    // score is written under ann's id and read back below through a different path.
    const auto posted = call("/" + annId + "/scores", {{"score", "4456448"}, {"access_token", annToken}}, "POST");
    ASSERT_TRUE(posted.failure.isNullish()) << serial::Json::write(posted.failure);
    EXPECT_TRUE(posted.result.toBool());

    const auto scores = call("/777/scores", {{"access_token", annToken}});
    ASSERT_TRUE(scores.result.isArray()) << serial::Json::write(scores.failure);
    ASSERT_EQ(scores.result.asArray().size(), 1u);
    EXPECT_EQ(scores.result.at(0).get("user").get("id").toText(), annId);
    EXPECT_EQ(scores.result.at(0).get("score").toInt32(), 4456448);
    // A token passed with a call must serve that call alone and not become the session.
    EXPECT_FALSE(api->hasSession());
}

TEST_F(SocialWebApiTest, EveryKindOfFailureArrivesAsAFailureObject)
{
    const auto [annId, annToken] = signIn("ann");
    // With neither a session nor a token, the call must still answer, with a nullish result and a
    // message.
    const auto unsigned_ = call("/me/friends");
    EXPECT_TRUE(unsigned_.result.isNullish());
    EXPECT_TRUE(unsigned_.failure.get("message").toBool()) << "no token";

    // An unknown token is taken without an answer here; the failure shows up in the next call.
    api->setSession(std::string("not-a-token"));
    EXPECT_TRUE(call("/me/friends").failure.isObject());

    // A good token is set again, so the failures that follow come from the query, the object and
    // the path and not from the sign-in.
    api->setSession(annToken);
    Answer query;
    api->fql("DELETE FROM user", into(query));
    ASSERT_TRUE(wait(query));
    EXPECT_TRUE(query.failure.get("message").toBool());

    Answer missing;
    // This test has created no object with such an id, so there is nothing to delete.
    api->deleteObject("999_" + annId, into(missing));
    ASSERT_TRUE(wait(missing));
    EXPECT_TRUE(missing.failure.isObject());

    Answer badPath;
    // The path lacks its leading slash. The reply comes before api returns, which is why there is
    // no wait.
    api->api("me/friends", {}, "GET", into(badPath));
    EXPECT_TRUE(badPath.arrived) << "refused before anything is sent";
    EXPECT_TRUE(badPath.failure.isObject());

    Answer nowhere;
    // Nothing is expected to listen on this port, so the connection fails. That must reach the
    // caller as a failure object with a message, just like a refusal by the server.
    SocialWebApi closed("http://127.0.0.1:1");
    closed.api("/me/friends", {}, "GET", into(nowhere));
    ASSERT_TRUE(wait(nowhere));
    EXPECT_TRUE(nowhere.result.isNullish());
    EXPECT_TRUE(nowhere.failure.get("message").toBool());
}

TEST_F(SocialWebApiTest, DialogsGoToThePresenterOrFail)
{
    Answer refused;
    // Without a presenter, ui answers with a failure before it returns.
    api->ui("send", {{"to", "12"}}, into(refused));
    EXPECT_TRUE(refused.failure.isObject());

    WebParams shown;
    // The presenter replies inside the ui call, so the result can be read straight after it. The
    // parameters are copied out to show that they arrive unchanged.
    api->setDialogPresenter([&](const std::string& method, const WebParams& params, ISocialWebApi::Reply reply) {
        EXPECT_EQ(method, "send");
        shown = params;
        reply(true, nullptr);
    });
    Answer sent;
    api->ui("send", {{"to", "12"}, {"description", "Play?"}}, into(sent));
    EXPECT_TRUE(sent.result.toBool());
    EXPECT_EQ(shown, (WebParams{{"to", "12"}, {"description", "Play?"}}));
}

} // namespace quor::native::test
