/*
 * Drives PushNotificationAndroid over a real PushService, with the game's hooks, the received
 * callback and the notification slot replaced by recorders. start() builds the pair, a test hands
 * payloads to onMessage, handleNotification() or invoked(), and the entries in log are compared in
 * order. Time stands still under the manual Clock: readiness takes readyGame(), five seconds of
 * clock and a Timer::fireDue(). Poller callbacks wait in pollsWaiting until answerPolls() runs
 * them.
 */
#include "app/services/PushNotificationAndroid.h"

#include "core/service/IQuorvaneNotification.h"
#include "core/service/QuorvaneServiceLocator.h"
#include "engine/io/KeyValueStore.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/MainQueue.h"
#include "engine/runtime/Timer.h"
#include "native/push/PushService.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace quor;
using app::PushNotificationAndroid;

namespace {
constexpr const char* kTitle = "Quorvane Solitaire";
constexpr const char* kSender = "sender-1";
constexpr double kReadyMs = 5000;
constexpr const char* kPayload
    = R"({"msg":"Owl played","from":"123456789012345","matchID":"17","kind":"turn","id":"4"})";
// A reminder is a row of key=value pairs closed by semicolons, while a push is JSON. The free
// reward test puts this class mark inside a push text and an address as well.
constexpr const char* kReminder = "class=quorvane.solitaire.view.store::CoinOfTheDayForFree;id=2;ix=0;code=9;random=5;";

struct Made {
    std::int32_t code = 0;
    std::string ticker;
    std::string title;
    std::string body;
    std::int32_t delay = -1;
    std::optional<std::string> data;
};

class RecordingNotifications : public core::IQuorvaneNotification {
public:
    std::vector<Made> made;
    // Fixed at 1, so the code expected in the tray test can't have come from here.
    std::int32_t getNewNotificationCode() override { return 1; }
    bool createNewNotification(std::int32_t code, const std::string& ticker, const std::string& title,
        const std::string& body, std::int32_t, std::int32_t, std::int32_t delay, bool, bool,
        const std::optional<std::string>& data) override
    {
        made.push_back({code, ticker, title, body, delay, data});
        return true;
    }
    void cancelNotification(std::int32_t) override { }
    void cancelNotificationsByMatchId(const std::string&) override { }
    void setBadgeNumber(std::int32_t) override { }
};

/// The binding over a real push service, with the game's side written down.
struct PushBindingTest : ::testing::Test {
    // Process id and test name together keep parallel processes and single tests off each other's
    // stores.
    std::filesystem::path storeFile = std::filesystem::temp_directory_path()
        / ("pushbinding-" + std::to_string(::getpid()) + "-"
            + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::shared_ptr<RecordingNotifications> notifications = std::make_shared<RecordingNotifications>();
    std::shared_ptr<native::PushService> service;
    std::shared_ptr<PushNotificationAndroid> binding;
    std::vector<std::string> log;
    std::vector<std::function<void()>> pollsWaiting;
    int completions = 0;

    void SetUp() override
    {
        Clock::setManual(true);
        core::QuorvaneServiceLocator::quorvaneNotification() = notifications;
    }
    void TearDown() override
    {
        // The binding goes before the service it was made with. The drain then runs what is still
        // queued while the locator holds the recorder, and the stores are closed before the file
        // is removed.
        if (binding) {
            binding->dispose();
        }
        if (service) {
            service->dispose();
        }
        MainQueue::drain();
        core::QuorvaneServiceLocator::reset();
        io::KeyValueStore::closeAll();
        std::filesystem::remove(storeFile);
        Clock::setManual(false);
    }

    void start(bool enabled = true)
    {
        service = create<native::PushService>("http://127.0.0.1:9", io::KeyValueStore::openFile(storeFile));
        app::PushGameHooks hooks;
        hooks.playSound = [this](const std::string& sound) { log.push_back("sound " + sound); };
        hooks.enterInvisibleMatch = [this](const std::string& id) { log.push_back("invisible " + id); };
        hooks.wakePoller = [this](std::function<void()> done) {
            // A wake-up without a callback is logged and nothing more. One with a callback is held
            // back, which lets a test look at the log before the poll has ended.
            log.push_back("poll");
            if (done) {
                pollsWaiting.push_back(std::move(done));
            }
        };
        hooks.showBanner = [this](const std::string& text) { log.push_back("banner " + text); };
        hooks.freeRewards = [this](const std::string&, bool shown) {
            log.push_back(std::string("free rewards ") + (shown ? "shown" : "selected"));
        };
        binding = create<PushNotificationAndroid>(
            kSender, kTitle, [this] { ++completions; }, enabled, service, hooks);
        binding->setNotificationReceivedCB([this](const std::string& matchId, bool shown) {
            log.push_back("received " + matchId + (shown ? " shown" : " selected"));
        });
        // Runs whatever registration has queued, so that a test begins with a settled binding.
        MainQueue::drain();
    }

    void becomeReady()
    {
        binding->readyGame();
        // The clock is moved first, and fireDue() then runs the timers that have fallen due.
        Clock::advance(kReadyMs);
        Timer::fireDue();
    }

    void answerPolls()
    {
        // The list is emptied before the callbacks run, so one that wakes the poller again adds to
        // the new list and not to the one being walked. No callback runs twice.
        for (auto& done : std::exchange(pollsWaiting, {})) {
            done();
        }
    }
};
} // namespace

TEST_F(PushBindingTest, RegistersAtStartAndHandsTheDeviceIdOnEveryRegistration)
{
    start();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(binding->registered());
    std::vector<std::string> ids;
    binding->getDeviceId([&](const std::string& id) { ids.push_back(id); });
    ASSERT_EQ(ids.size(), 1U) << "a known id is handed at once";

    // Switching off and on again must not call the completion a second time. The return value is
    // the state asked for.
    EXPECT_TRUE(binding->enablePushNotifications(true));
    EXPECT_FALSE(binding->enablePushNotifications(false));
    EXPECT_TRUE(binding->enablePushNotifications(true));
    MainQueue::drain();
    EXPECT_EQ(completions, 1) << "the register hears once";
}

TEST_F(PushBindingTest, WithPushOffTheRegisterHearsAtOnceAndTheIdWaits)
{
    start(false);
    // With push off there is no registration to wait for, so the completion has already run, while
    // the id callback is kept until push is enabled.
    EXPECT_EQ(completions, 1);
    std::vector<std::string> ids;
    binding->getDeviceId([&](const std::string& id) { ids.push_back(id); });
    EXPECT_TRUE(ids.empty());
    EXPECT_TRUE(binding->enablePushNotifications(true));
    MainQueue::drain();
    EXPECT_EQ(ids.size(), 1U);
}

TEST_F(PushBindingTest, APushBeforeTheGameIsReadyBecomesATrayNotificationThatWaitsForReadiness)
{
    start();
    binding->readyGame();
    service->onMessage.dispatch(kPayload);
    ASSERT_EQ(notifications->made.size(), 1U);
    const auto& made = notifications->made[0];
    // The sender number is cut to its low 32 bits: 123456789012345 leaves 2249056121, which as a
    // signed number is -2045911175.
    EXPECT_EQ(made.code, static_cast<std::int32_t>(123456789012345LL & 0xFFFFFFFFLL));
    EXPECT_EQ(made.ticker, std::string(kTitle) + ":Owl played");
    EXPECT_EQ(made.body, "Owl played");
    EXPECT_EQ(made.delay, 0);
    // The whole payload travels along, because the match id is read from it when the tray entry
    // comes back through handleNotification().
    EXPECT_EQ(made.data, kPayload);

    // The system shows it while the game is still not ready: it waits, and goes on selected.
    binding->handleNotification(*made.data, true);
    EXPECT_TRUE(log.empty());
    Clock::advance(kReadyMs);
    Timer::fireDue();
    // True was passed as shown, yet the callback reports selected, since the entry was held until
    // the game became ready.
    EXPECT_EQ(log, (std::vector<std::string>{"sound notification", "poll", "received 17 selected"}));

    // The same payload again does nothing.
    service->onMessage.dispatch(kPayload);
    // The game is ready by now, so a payload not seen before would have logged invisible 17 and a
    // poll.
    EXPECT_EQ(notifications->made.size(), 1U);
    EXPECT_EQ(log.size(), 3U);
}

TEST_F(PushBindingTest, APushWhileReadyShowsOneBannerAfterThePollersAnswer)
{
    start();
    becomeReady();
    ASSERT_TRUE(binding->gameReady());
    service->onMessage.dispatch(kPayload);
    // The match is entered and the poller woken, but banner and callback are held until the poll
    // answers, so the player isn't told of a move the game hasn't fetched.
    EXPECT_EQ(log, (std::vector<std::string>{"invisible 17", "poll"}));
    answerPolls();
    EXPECT_EQ(log, (std::vector<std::string>{"invisible 17", "poll", "banner Owl played", "received 17 selected"}));
    EXPECT_TRUE(notifications->made.empty());
}

TEST_F(PushBindingTest, GoingToTheBackgroundTurnsPushesIntoTrayNotificationsAgain)
{
    start();
    becomeReady();
    binding->deactivated();
    EXPECT_FALSE(binding->gameReady());
    service->onMessage.dispatch(kPayload);
    EXPECT_EQ(notifications->made.size(), 1U);
    binding->readyGame();
    // One millisecond short, 4999 of 5000. Going to the background discards the earlier readiness,
    // and the wait starts over in full.
    Clock::advance(kReadyMs - 1);
    Timer::fireDue();
    EXPECT_FALSE(binding->gameReady());
}

TEST_F(PushBindingTest, OnlyTheGamesOwnRemindersReachTheFreeRewardHandler)
{
    start();
    becomeReady();
    const std::string disguised
        = R"({"msg":"class=quorvane.solitaire.view.store::CoinOfTheDayForFree;","matchID":"9"})";
    struct Case {
        const char* name;
        std::function<void()> act;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"reminder", [&] { binding->handleNotification(kReminder, true); },
            {"sound notification", "free rewards shown"}},
        {"push text with the mark", [&] { binding->handleNotification(disguised, false); },
            {"sound notification", "poll", "received 9 selected"}},
        {"address with the title and the mark",
            [&] {
                // An address has no matchID member, so the id is empty and the expected entry has
                // two spaces in a row. The title in the address gets it handled at all; the class
                // mark in it doesn't make it a reminder.
                binding->invoked("openUrl",
                    {std::string("https://example.org/") + kTitle
                        + "?class=quorvane.solitaire.view.store::CoinOfTheDayForFree;"});
            },
            {"sound notification", "poll", "received  selected"}},
        {"address without the title", [&] { binding->invoked("openUrl", {"https://example.org/x"}); }, {}},
        {"unknown reminder class", [&] { binding->handleNotification("class=other::Thing;id=1;", false); },
            {"sound notification"}},
    };
    for (const auto& c : cases) {
        // The cases share one binding, so the log is cleared before each and then compared whole:
        // an extra entry fails as much as a missing one.
        log.clear();
        c.act();
        EXPECT_EQ(log, c.expected) << c.name;
    }
}

TEST_F(PushBindingTest, PayloadMembersAndSenderNumbersReadAsTheRelayWritesThem)
{
    EXPECT_EQ(PushNotificationAndroid::readMember(kPayload, "matchID"), "17");
    EXPECT_EQ(PushNotificationAndroid::readMember(kPayload, "missing"), "");
    // A text with no closing quote is read up to the end of the payload.
    EXPECT_EQ(PushNotificationAndroid::readMember(R"({"msg":"cut)", "msg"), "cut");
    EXPECT_EQ(PushNotificationAndroid::senderNumber("42"), 42);
    // Digits are read up to the first other character and the low 32 bits are kept: 4294967297 is
    // 2^32 + 1 and gives 1.
    EXPECT_EQ(PushNotificationAndroid::senderNumber("4294967297x"), 1);
    // 2^31 sets just the sign bit, so it reads as the smallest 32-bit number.
    EXPECT_EQ(PushNotificationAndroid::senderNumber("2147483648"), -2147483647 - 1);
    // Without a leading digit the result is 0.
    EXPECT_EQ(PushNotificationAndroid::senderNumber("x42"), 0);
}
