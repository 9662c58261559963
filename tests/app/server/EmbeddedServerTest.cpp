/*
 * Starts EmbeddedServer on real folders and talks to it over HTTP. One test runs two servers over
 * the same data folder and checks that accounts and matches made through one are seen through the
 * other. The second test puts a file where the data folder belongs and checks the error. Each test
 * works in a randomly numbered folder that is removed at the end.
 */
#include "app/EmbeddedServer.h"
#include "support/GameRequest.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace quor::app {
namespace {

class EmbeddedServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device seed;
        _folder = std::filesystem::temp_directory_path() / ("quor-embedded-" + std::to_string(seed()));
        std::filesystem::create_directories(_folder / "content");
        std::ofstream(_folder / "content" / "config.xml") << "<config/>";
    }
    void TearDown() override { std::filesystem::remove_all(_folder); }

    std::unique_ptr<EmbeddedServer> start()
    {
        // SetUp() makes just the content folder and leaves data to the server. Each call passes
        // the same two paths, which is what puts two servers over one database.
        return std::make_unique<EmbeddedServer>(_folder / "data", _folder / "content");
    }

    static httplib::Result call(const EmbeddedServer& server, const std::string& method, const std::string& target,
        const std::string& body = "")
    {
        httplib::Client client(server.url());
        return client.send(testing::gameRequest(method, target, body));
    }

    std::filesystem::path _folder;
};

// Two games on two profiles of one data folder each start their own server over one database.
TEST_F(EmbeddedServerTest, TwoGamesOfOneDataFolderShareAccountsAndMatches)
{
    const auto first = start();
    const auto second = start();
    ASSERT_NE(first->url(), second->url());
    // rfind with position 0 can match at the start alone, so this tests a prefix.
    ASSERT_EQ(first->url().rfind("http://127.0.0.1:", 0), 0U);

    const auto signIn = [](const EmbeddedServer& server, const std::string& name) {
        const auto reply = call(server, "POST", "/accounts/sign-in",
            nlohmann::json{{"name", name}, {"passphrase", "secret " + name}}.dump());
        EXPECT_TRUE(reply && reply->status == 200);
        return nlohmann::json::parse(reply ? reply->body : "{}");
    };
    const auto ann = signIn(*first, "ann");
    const auto bob = signIn(*second, "bob");
    const auto login = [](const nlohmann::json& account) {
        return "?login_network=FB&access_token=" + account["accessToken"].get<std::string>();
    };

    // Bob's account was made through the second server, yet the first one takes his id in the
    // invitation.
    const auto created
        = call(*first, "PUT", "/matches/solitaire" + login(ann) + "&invitedplayer=FB_" + bob["id"].get<std::string>());
    ASSERT_TRUE(created && created->status == 200);
    const auto listed = call(*second, "GET", "/matches/solitaire" + login(bob));
    ASSERT_TRUE(listed && listed->status == 200);
    EXPECT_NE(listed->body.find(created->body), std::string::npos) << listed->body;
    EXPECT_EQ(signIn(*second, "ann")["id"], ann["id"]) << "one account, whichever server is asked";
}

TEST_F(EmbeddedServerTest, AnUnusableDataFolderGivesOneClearLine)
{
    std::ofstream(_folder / "data") << "a file where the folder should be";
    try {
        start();
        // FAIL() returns from the test and by default throws nothing, so the catch below sees
        // errors from start() alone.
        FAIL() << "started over a file";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()).rfind("cannot start the game's own server: ", 0), 0U) << error.what();
    }
}

} // namespace
} // namespace quor::app
