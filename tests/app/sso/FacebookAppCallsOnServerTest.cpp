/*
 * Runs the calls the game makes in its own name, with an app token and no signed-in user, against
 * a real local server. SetUp starts the server and gives both sides the same id and secret; answer
 * then turns each asynchronous call into a waiting one by running the network and main queue
 * itself. The test gets a token first, since the calls after it need one, and ends with a request
 * the server must refuse.
 */
#include "core/platform/PlatformConstants.h"
#include "core/social/FacebookInterfaceMobile.h"
#include "engine/io/HttpClient.h"
#include "engine/runtime/MainQueue.h"
#include "native/socialweb/SocialWebApi.h"
#include "support/GameServerFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

namespace quor::app {
namespace {

constexpr const char* AppId = "4242";
constexpr const char* AppSecret = "the-app-secret";
constexpr const char* Page = "http://assets/solitaire/pieces/7.html";
// With steps of 10 ms, 500 rounds wait about five seconds at most before a call counts as
// unanswered.
constexpr int MostWaits = 500;
constexpr std::chrono::milliseconds WaitStep{10};

/// The game's own calls of the social web API, by the network client over the web-API client,
/// against the real server with the app's id and secret in its settings.
class FacebookAppCallsOnServerTest : public ::testing::Test, protected quor::testing::GameServerFolder {
protected:
    // Holds both values the callback receives; the tests tell success from failure by which of
    // them is nullish.
    struct Answer {
        serial::Value result;
        serial::Value failure;
    };

    void SetUp() override
    {
        folder = freshFolder("app-calls");
        // The id and secret are pasted into the JSON as they are, so neither may contain a quote
        // or a backslash.
        startServer(folder / "server",
            std::string(R"({"oauth": {"appId": ")") + AppId + R"(", "appSecret": ")" + AppSecret + R"("}})");
        core::PlatformConstants::setAppId(AppId);
        core::PlatformConstants::setAppSecret(AppSecret);
        // The server must already be running, because its address is read here. The panel factory
        // returns null, as none of the calls below signs a user in.
        facebook = create<core::FacebookInterfaceMobile>(std::make_shared<native::SocialWebApi>(server->url()),
            [](const display::Rectangle&, std::shared_ptr<core::Authentication>,
                std::shared_ptr<native::ISocialWebApi>) { return std::shared_ptr<core::ISignInPanel>(); });
    }

    void TearDown() override
    {
        facebook->dispose();
        // These settings belong to the whole process, so they are cleared for the tests that come
        // after.
        core::PlatformConstants::setAppId("");
        core::PlatformConstants::setAppSecret("");
        stopServer();
    }

    /// Starts a call with a callback of its own and waits for that callback.
    template <class Start> Answer answer(Start start)
    {
        std::optional<Answer> answered;
        start([&answered](const serial::Value& result, const serial::Value& failure) {
            answered = Answer{result, failure};
        });
        // No main loop runs here, so each round does its work: wait for the network, let the
        // client handle what arrived, then run what was queued for the main thread. The loop ends
        // as soon as the callback has filled answered.
        for (int i = 0; i < MostWaits && !answered; ++i) {
            io::HttpClient::wait(WaitStep);
            io::HttpClient::pump();
            MainQueue::drain();
        }
        EXPECT_TRUE(answered) << "no answer";
        // On a timeout the caller gets an empty answer, and its own checks still run.
        return answered.value_or(Answer{});
    }

    std::shared_ptr<core::FacebookInterfaceMobile> facebook;
};

TEST_F(FacebookAppCallsOnServerTest, RegistersListsAndDeletesAnAchievementWithTheAppToken)
{
    const auto granted = answer([this](auto reply) { facebook->setAppAccessToken(reply); });
    ASSERT_TRUE(granted.failure.isNullish()) << granted.failure.toText();
    const auto token = granted.result.get("access_token").toText();
    ASSERT_FALSE(token.empty());

    // The 3 is the display order, which the listing below has to give back together with the page.
    const auto registered = answer([&](auto reply) { facebook->registerAchievement(token, Page, 3, reply); });
    EXPECT_TRUE(registered.failure.isNullish()) << registered.failure.toText();

    const auto listed = answer([&](auto reply) { facebook->getAllAchievements(token, reply); });
    ASSERT_TRUE(listed.result.isArray()) << listed.failure.toText();
    ASSERT_EQ(listed.result.asArray().size(), 1U);
    EXPECT_EQ(listed.result.at(0).get("url").toText(), Page);
    EXPECT_EQ(listed.result.at(0).get("display_order").toInt32(), 3);

    // The achievement is named by the same page it was registered under. Afterwards the list must
    // still be an array, only an empty one.
    const auto deleted = answer([&](auto reply) { facebook->deleteAchievement(token, Page, reply); });
    EXPECT_TRUE(deleted.failure.isNullish()) << deleted.failure.toText();
    const auto empty = answer([&](auto reply) { facebook->getAllAchievements(token, reply); });
    ASSERT_TRUE(empty.result.isArray());
    EXPECT_TRUE(empty.result.asArray().empty());

    // The new user is expected to come with an access token, separate from the app token used to
    // create it.
    const auto tester
        = answer([&](auto reply) { facebook->createTestUser(token, "Jo Tester", "basic_info", true, reply); });
    EXPECT_FALSE(tester.result.get("access_token").toText().empty()) << tester.failure.toText();

    // Only the client's secret changes while the server keeps the one from its settings, so the
    // two no longer match. This comes last because the wrong secret stays in place until TearDown.
    core::PlatformConstants::setAppSecret("not-the-secret");
    const auto refused = answer([this](auto reply) { facebook->setAppAccessToken(reply); });
    EXPECT_TRUE(refused.result.isNullish());
    EXPECT_EQ(refused.failure.get("code").toInt32(), 101) << refused.failure.toText();
}

} // namespace
} // namespace quor::app
