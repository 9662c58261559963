#include "ServerFixture.h"

#include "server/Accounts.h"

#include <chrono>
#include <fstream>
#include <iterator>

namespace quor::server::test {
namespace {

using SignIn = ServerFixture;

constexpr const char* Marker = GameServer::BadTokenMarker;

TEST_F(SignIn, MakesAnAccountForANewNameAndLetsItBackInWithItsPassphrase)
{
    const auto first = signIn("ada", "correct horse");
    const auto id = first.value("id", "");
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(id.find_first_not_of("0123456789"), std::string::npos) << id;
    EXPECT_FALSE(first.value("accessToken", "").empty());
    EXPECT_EQ(first.value("expireDate", ""), "2027-02-14T08:00:00Z") << "thirty days after the test clock";

    const auto again = signIn("ada", "correct horse");
    EXPECT_EQ(again.value("id", ""), id);
    EXPECT_NE(again.value("accessToken", ""), first.value("accessToken", ""));
    EXPECT_NE(signIn("grace", "correct horse").value("id", ""), id);

    const auto wrong = postSignIn("ada", "wrong horse");
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->status, 401);
    EXPECT_EQ(wrong->body.find(Marker), std::string::npos) << "a refused passphrase is not a rejected token";
}

TEST_F(SignIn, RefusesMalformedRequestsWithAReason)
{
    const std::vector<std::string> bodies = {"", "not json", "[]", R"({"name":"ada"})",
        R"({"name":1,"passphrase":"x"})", R"({"name":"","passphrase":"x"})", R"({"name":"ada","passphrase":""})",
        R"({"name":"a\u0001b","passphrase":"x"})",
        nlohmann::json{{"name", std::string(65, 'n')}, {"passphrase", "x"}}.dump()};
    for (const auto& body : bodies) {
        const auto reply = client().Post("/accounts/sign-in", body, "text/plain;charset=UTF-8");
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 400) << body;
        EXPECT_FALSE(reply->body.empty()) << body;
    }
}

TEST_F(SignIn, SlowsDownRepeatedFailuresForOneNameOnly)
{
    signIn("ada", "right");
    for (int i = 0; i < Accounts::FreeFailures; ++i)
        EXPECT_EQ(postSignIn("ada", "wrong")->status, 401);

    // Even the right passphrase waits its turn, or guessing would only cost requests.
    EXPECT_EQ(postSignIn("ada", "right")->status, 429);
    EXPECT_EQ(postSignIn("grace", "hers")->status, 200);

    _nowMs += Accounts::FirstWait.count();
    EXPECT_EQ(postSignIn("ada", "wrong")->status, 401);
    _nowMs += Accounts::FirstWait.count();
    EXPECT_EQ(postSignIn("ada", "right")->status, 429) << "the wait doubles with each further failure";
    _nowMs += Accounts::FirstWait.count();
    EXPECT_EQ(postSignIn("ada", "right")->status, 200);

    // A success forgives the past failures.
    EXPECT_EQ(postSignIn("ada", "wrong")->status, 401);
    EXPECT_EQ(postSignIn("ada", "right")->status, 200);
}

using TokenCheck = ServerFixture;

TEST_F(TokenCheck, RejectsEveryCallerWithoutAValidTokenWithTheMarker)
{
    const auto token = signIn("ada", "pass").value("accessToken", "");
    const std::string path = "/me/solitaire/currency";
    EXPECT_EQ(client().Get(withLogin(path, token))->status, 200);

    const std::vector<std::string> refused = {
        path,
        path + "?access_token=" + token,
        path + "?access_token=" + token + "&login_network=FB",
        path + "?login_network=GG&access_token=" + token,
        path + "?login_network=FB",
        withLogin(path, ""),
        withLogin(path, token + "0"),
        withLogin(path, std::string(token.size(), '0')),
    };
    for (const auto& target : refused) {
        const auto reply = client().Get(target);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 401) << target;
        EXPECT_NE(reply->body.find(Marker), std::string::npos) << target;
    }
}

TEST_F(TokenCheck, ExpiresATokenAfterItsLifetime)
{
    const auto token = signIn("ada", "pass").value("accessToken", "");
    _nowMs += std::chrono::duration_cast<std::chrono::milliseconds>(Accounts::TokenLifetime).count() - 1;
    EXPECT_EQ(client().Get(withLogin("/me/solitaire/data", token))->status, 200);
    _nowMs += 1;
    const auto reply = client().Get(withLogin("/me/solitaire/data", token));
    EXPECT_EQ(reply->status, 401);
    EXPECT_NE(reply->body.find(Marker), std::string::npos);
}

TEST_F(TokenCheck, KeepsTokensAcrossARestartButNoPassphraseOrTokenInTheFile)
{
    const auto token = signIn("ada", "a passphrase").value("accessToken", "");
    restart();
    EXPECT_EQ(client().Get(withLogin("/me/solitaire/data", token))->status, 200);
    EXPECT_EQ(postSignIn("ada", "a passphrase")->status, 200);

    _server.reset();
    std::string stored;
    for (const auto& entry : std::filesystem::directory_iterator(_data)) {
        std::ifstream in(entry.path(), std::ios::binary);
        stored += std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    EXPECT_NE(stored.find("ada"), std::string::npos);
    EXPECT_EQ(stored.find("a passphrase"), std::string::npos);
    EXPECT_EQ(stored.find(token), std::string::npos);
}

} // namespace
} // namespace quor::server::test
