/*
 * Follows one chat line from a started game server to a device that polls it, with two accounts, a
 * PushService and a PushNotificationAndroid on top of that service. The fixture starts the server
 * in a fresh folder and sets the Clock to manual, so the test moves time on through second(). The
 * order of calls matters: the device is filed under the receiving account, and the game is ready,
 * before the match and the chat line are made. After that, payloads are counted at the service and
 * match ids at the binding.
 */
#include "app/services/PushNotificationAndroid.h"

#include "engine/io/KeyValueStore.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/MainQueue.h"
#include "native/push/PushService.h"
#include "support/GameServerFolder.h"
#include "support/PollingSecond.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

using namespace quor;

namespace {
constexpr double kSecondMs = 1000;
constexpr int kMostSeconds = 10;
constexpr std::chrono::milliseconds kWaitStep{20};
constexpr int kMaxWaits = 100;

struct Login {
    std::string id;
    std::string token;
    // The query opens with the question mark, so whatever call() gets as extra has to begin with
    // an ampersand.
    std::string query() const { return "?login_network=FB&access_token=" + token; }
};

/// The real game server with its push relay, and one player's device polling it.
struct PushFromServerTest : ::testing::Test, quor::testing::GameServerFolder {
    void SetUp() override
    {
        folder
            = freshFolder(std::string("pushlive-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        startServer(folder);
        Clock::setManual(true);
    }
    void TearDown() override
    {
        Clock::setManual(false);
        stopServer();
    }

    httplib::Client client() const { return httplib::Client(server->url()); }

    Login signIn(const std::string& name)
    {
        const auto reply = client().Post("/accounts/sign-in",
            nlohmann::json{{"name", name}, {"passphrase", "a long passphrase"}}.dump(), "application/json");
        EXPECT_TRUE(reply && reply->status == 200);
        const auto json = nlohmann::json::parse(reply->body);
        return {json["id"].get<std::string>(), json["accessToken"].get<std::string>()};
    }

    std::string call(
        const Login& login, const std::string& method, const std::string& path, const std::string& extra = "")
    {
        auto http = client();
        const auto target = path + login.query() + extra;
        // The game's PUT goes as a POST that names the verb it stands for, as the server expects.
        const auto reply = method == "PUT"
            ? http.Post(target, httplib::Headers{{"X-HTTP-Method-Override", "PUT"}}, "", "text/plain")
            : http.Get(target);
        // A failed request fails the test without stopping it. The caller gets the body or an
        // empty string, which is why the match id is asserted before it goes into further paths.
        EXPECT_TRUE(reply && reply->status == 200) << method << " " << path << ": " << (reply ? reply->body : "");
        return reply ? reply->body : std::string{};
    }

    void second() { quor::testing::passPollingSecond(kSecondMs, kWaitStep, kMaxWaits); }
};
} // namespace

TEST_F(PushFromServerTest, AChatLineReachesTheOtherPlayersDeviceAsOnePushThatTheBindingHandlesOnce)
{
    const auto fox = signIn("fox");
    const auto owl = signIn("owl");
    auto device = create<native::PushService>(server->url(), io::KeyValueStore::openFile(folder / "device.json"));
    std::vector<std::string> received;
    // Listens on the service beside the binding, so payloads are counted apart from what the
    // binding makes of them.
    device->onMessage.add([&](const std::string& payload) { received.push_back(payload); });
    auto binding = create<app::PushNotificationAndroid>(
        "sender", "Quorvane Solitaire", [] {}, true, device);
    std::vector<std::string> matches;
    binding->setNotificationReceivedCB([&](const std::string& matchId, bool) { matches.push_back(matchId); });
    MainQueue::drain();
    std::string deviceId;
    binding->getDeviceId([&](const std::string& id) { deviceId = id; });
    ASSERT_FALSE(deviceId.empty());
    call(owl, "PUT", "/me/solitaire/devices/GG_" + deviceId);

    binding->readyGame();
    // Readiness comes first because a push that meets an unready game becomes a tray notification,
    // and matches would stay empty.
    while (!binding->gameReady()) {
        second();
    }
    const auto matchId = call(fox, "PUT", "/matches/solitaire", "&invitedplayer=FB_" + owl.id);
    ASSERT_FALSE(matchId.empty());
    call(owl, "PUT", "/matches/" + matchId + "/players/me");
    call(fox, "PUT", "/matches/" + matchId + "/conversation/hello");
    // Ends at the first payload and gives up after ten rounds.
    for (int i = 0; i < kMostSeconds && received.empty(); ++i) {
        second();
    }
    ASSERT_EQ(received.size(), 1U);
    EXPECT_EQ(app::PushNotificationAndroid::readMember(received[0], "matchID"), matchId);
    // Runs all ten rounds with no early exit, so that a second delivery has time to show up.
    for (int i = 0; i < kMostSeconds; ++i) {
        second();
    }
    EXPECT_EQ(received.size(), 1U) << "a push is handed over once";
    EXPECT_EQ(matches, (std::vector<std::string>{matchId})) << "the game was ready: the push went to the home screen";
    binding->dispose();
    device->dispose();
}
