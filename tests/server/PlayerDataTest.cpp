#include "ServerFixture.h"

namespace quor::server::test {
namespace {

using PlayerDataTest = ServerFixture;

TEST_F(PlayerDataTest, ReadsANeverSavedWalletAndProgressAsEmptyTextAtRevisionZero)
{
    const auto token = signIn("ada", "pass").value("accessToken", "");
    for (const std::string kind : {"currency", "achievements"}) {
        const auto reply = client().Get(withLogin("/me/solitaire/" + kind, token));
        ASSERT_EQ(reply->status, 200);
        EXPECT_EQ(nlohmann::json::parse(reply->body), (nlohmann::json{{kind, ""}, {kind + "RevId", 0}}));
    }
    const auto all = nlohmann::json::parse(client().Get(withLogin("/me/solitaire/data", token))->body);
    EXPECT_EQ(all,
        (nlohmann::json{{"currency", ""}, {"currencyRevId", 0}, {"achievements", ""}, {"achievementsRevId", 0},
            {"matches", nlohmann::json::array()}}));
}

TEST_F(PlayerDataTest, KeepsEachSaveAsSentAndRaisesItsRevision)
{
    const auto token = signIn("ada", "pass").value("accessToken", "");
    const std::string wallet = R"({"coins": 120, "gems":{"1":1}})";
    const auto post = [&](const std::string& kind, const std::string& body) {
        return client().Post(withLogin("/me/solitaire/" + kind, token), body, "text/plain;charset=UTF-8");
    };
    EXPECT_EQ(nlohmann::json::parse(post("currency", "{}")->body).value("currencyRevId", 0), 1);
    EXPECT_EQ(nlohmann::json::parse(post("currency", wallet)->body).value("currencyRevId", 0), 2);
    EXPECT_EQ(post("currency", "{broken")->status, 400);
    EXPECT_EQ(post("achievements", "[]")->status, 200);

    const auto all = nlohmann::json::parse(client().Get(withLogin("/me/solitaire/data", token))->body);
    EXPECT_EQ(all.value("currency", ""), wallet) << "the text comes back byte for byte";
    EXPECT_EQ(all.value("currencyRevId", 0), 2) << "a refused save changes nothing";
    EXPECT_EQ(all.value("achievements", ""), "[]");
    EXPECT_EQ(all.value("achievementsRevId", 0), 1);

    const auto other = signIn("grace", "pass").value("accessToken", "");
    const auto hers = nlohmann::json::parse(client().Get(withLogin("/me/solitaire/currency", other))->body);
    EXPECT_EQ(hers.value("currency", "?"), "") << "a wallet is its owner's alone";
}

TEST_F(PlayerDataTest, KeepsASaveAcrossARestartOverTheSameFile)
{
    const auto token = signIn("ada", "pass").value("accessToken", "");
    ASSERT_EQ(
        client().Post(withLogin("/me/solitaire/achievements", token), R"({"deck":3})", "text/plain")->status, 200);
    restart();
    const auto reply = nlohmann::json::parse(client().Get(withLogin("/me/solitaire/achievements", token))->body);
    EXPECT_EQ(reply.value("achievements", ""), R"({"deck":3})");
    EXPECT_EQ(reply.value("achievementsRevId", 0), 1);
}

TEST_F(PlayerDataTest, AnswersUnknownPathsAndOtherGamesWithNotFound)
{
    const auto token = signIn("ada", "pass").value("accessToken", "");
    const auto asPut = client().Post(
        withLogin("/me/solitaire/currency", token), {{"X-HTTP-Method-Override", "PUT"}}, "{}", "text/plain");
    EXPECT_EQ(asPut->status, 404) << "a POST that says it is a PUT is not a save";
    for (const auto* path : {"/me/solitaire/coins", "/me/poker/currency", "/nothing", "/", "/me/solitaire/currency/x"})
        EXPECT_EQ(client().Get(withLogin(path, token))->status, 404) << path;
    EXPECT_EQ(client().Get("/configuration/poker/production")->status, 404);
}

} // namespace
} // namespace quor::server::test
