/*
 * Tests the notification binding over a real local notification service that keeps its file in a
 * temporary folder. The tests schedule through the binding and then look at the service's list, or
 * let the service show and select a notification and look at what comes back: sounds, handler
 * calls and the icon number. Clock and wall time are set by hand, because both codes and due times
 * are derived from the wall time.
 */
#include "app/services/NotificationAndroid.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Timer.h"
#include "native/notifications/LocalNotifications.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace quor::app {
namespace {

// Wider than 32 bits, as a real wall time in milliseconds is. Codes are cut to 32 bits, so the
// first code taken at this time is 408,702,976.
constexpr std::int64_t START_WALL_MS = 1'800'000'000'000;

class NotificationAndroidTest : public testing::Test {
protected:
    void SetUp() override
    {
        _folder = std::filesystem::temp_directory_path() / ("notification-android-" + std::to_string(getpid()));
        std::filesystem::remove_all(_folder);
        Clock::setManual(true);
        Clock::setWallMs(START_WALL_MS);
        _service = create<native::LocalNotifications>(_folder / native::LocalNotifications::FileName);
        _binding = create<NotificationAndroid>([this] { ++_completions; }, _service);
        // Sound player and handler just record their calls, in order, for the tests to compare.
        _binding->setSoundPlayer([this](const std::string& sound) { _sounds.push_back(sound); });
        _binding->setNotificationHandler(
            [this](const std::string& data, bool fromDisplay) { _handed.emplace_back(data, fromDisplay); });
    }
    void TearDown() override
    {
        _binding->dispose();
        _service->dispose();
        Clock::setManual(false);
        std::filesystem::remove_all(_folder);
    }
    // Shortens the binding's long call to the arguments the tests vary. The delay is in seconds; a
    // number of 0 lets the binding count the icon number up itself.
    bool schedule(std::int32_t code, std::int32_t delay = 60, std::optional<std::string> data = std::nullopt,
        std::int32_t number = 0, bool sound = false)
    {
        return _binding->createNewNotification(code, "ticker", "title", "body", number, 0, delay, sound, true, data);
    }
    static void nextEvent()
    {
        Clock::advance(1);
        Timer::fireDue();
    }
    const native::LocalNotification* scheduled(std::int32_t code) const
    {
        // Null when no scheduled notification has the code, which is how the tests tell that one
        // was cancelled.
        for (const auto& n : _service->scheduled()) {
            if (n.code == code) {
                return &n;
            }
        }
        return nullptr;
    }

    std::filesystem::path _folder;
    std::shared_ptr<native::LocalNotifications> _service;
    std::shared_ptr<NotificationAndroid> _binding;
    int _completions = 0;
    std::vector<std::string> _sounds;
    std::vector<std::pair<std::string, bool>> _handed;
};

TEST_F(NotificationAndroidTest, ReportsItIsReadyAfterTheCurrentEventWithOrWithoutTheService)
{
    int bare = 0;
    // A binding without a service still reports ready, so startup does not wait for it, but
    // creating a notification answers false.
    auto unsupported = create<NotificationAndroid>([&] { ++bare; }, nullptr);
    EXPECT_EQ(_completions + bare, 0);
    nextEvent();
    EXPECT_EQ(_completions, 1);
    EXPECT_EQ(bare, 1);
    EXPECT_FALSE(unsupported->createNewNotification(unsupported->getNewNotificationCode(), "t", "t", "b"));
    unsupported->dispose();
}

TEST_F(NotificationAndroidTest, CodesAskedForCloseTogetherLeaveAWholeBlockOfFourEach)
{
    struct Step {
        std::int64_t wallMs;
        std::int64_t expected;
    };
    // A code is the wall time unless that is less than 4 past the last code; then it is the last
    // code plus 4. At +9 the last is +8, so the result is +12; at +21 the last is +16 and +20 is
    // already behind, so the time itself is used.
    const std::vector<Step> steps{
        {START_WALL_MS, START_WALL_MS},
        {START_WALL_MS, START_WALL_MS + 4},
        {START_WALL_MS, START_WALL_MS + 8},
        {START_WALL_MS + 9, START_WALL_MS + 12},
        {START_WALL_MS + 15, START_WALL_MS + 16},
        {START_WALL_MS + 21, START_WALL_MS + 21},
        {START_WALL_MS + 500, START_WALL_MS + 500},
    };
    for (const auto& step : steps) {
        Clock::setWallMs(step.wallMs);
        EXPECT_EQ(_binding->getNewNotificationCode(), static_cast<std::int32_t>(step.expected))
            << "at +" << step.wallMs - START_WALL_MS << " ms";
    }
}

TEST_F(NotificationAndroidTest, ACodeBelowTheLastIsMovedPastItAndTheCallersCodeCancelsNothing)
{
    const auto code = _binding->getNewNotificationCode();
    // Lower than the last code, so it is scheduled as the last plus 4, which is code + 4.
    // Cancelling by the code passed in therefore finds nothing.
    ASSERT_TRUE(schedule(code - 100));
    ASSERT_NE(scheduled(code + 4), nullptr);
    _binding->cancelNotification(code - 100);
    EXPECT_NE(scheduled(code + 4), nullptr);
    // Equal to the last code, so it is not moved, and it replaces the notification already there
    // instead of adding a second.
    ASSERT_TRUE(schedule(code + 4));
    EXPECT_EQ(_service->scheduled().size(), 1U) << "an equal code is used as it comes";
}

TEST_F(NotificationAndroidTest, ASoonReminderPlaysTheGameSoundAndALaterOneTheSystemSound)
{
    // With no delay the game plays its own sound at once, and the notification is scheduled silent
    // so that two sounds are not heard. At 11 seconds it is the other way round.
    ASSERT_TRUE(schedule(10, 0, std::nullopt, 0, true));
    EXPECT_EQ(_sounds, std::vector<std::string>{"notification"});
    EXPECT_FALSE(scheduled(10)->sound);
    ASSERT_TRUE(schedule(20, 11, std::nullopt, 0, true));
    EXPECT_EQ(_sounds.size(), 1U);
    EXPECT_TRUE(scheduled(20)->sound);
    EXPECT_EQ(scheduled(20)->dueWallMs, START_WALL_MS + 11'000);
}

TEST_F(NotificationAndroidTest, NotificationsOfAMatchAreCancelledTogether)
{
    // Two share the match m42 and are recorded under one entry. The id 7 is a single character and
    // the last data has no match id, so neither is recorded.
    ASSERT_TRUE(schedule(10, 60, R"({"msg":"Your turn","from":"123","matchID":"m42"})"));
    ASSERT_TRUE(schedule(20, 60, R"({"matchID":"m42"})"));
    ASSERT_TRUE(schedule(30, 60, R"({"matchID":"7"})"));
    ASSERT_TRUE(schedule(40, 60, "class=quorvane.solitaire.view.store::CoinOfTheDayForFree;id=1;"));
    EXPECT_EQ(_binding->notificationsByMatch().size(), 1U) << "one-character ids and other data record nothing";

    _binding->cancelNotificationsByMatchId("nobody");
    EXPECT_EQ(_service->scheduled().size(), 4U);
    // Removes both notifications of the match and its entry as well; of the four scheduled, the
    // two unrecorded ones stay.
    _binding->cancelNotificationsByMatchId("m42");
    EXPECT_EQ(scheduled(10), nullptr);
    EXPECT_EQ(scheduled(20), nullptr);
    EXPECT_EQ(_service->scheduled().size(), 2U);
    EXPECT_TRUE(_binding->notificationsByMatch().empty());
}

TEST_F(NotificationAndroidTest, TheIconNumberCountsUpReplacesAndFallsWhenOneIsSelected)
{
    // The number is shown in the window title, so the title before any notification is kept for
    // comparison.
    const auto base = Runtime::instance().options().title;
    ASSERT_TRUE(schedule(10, 0));
    ASSERT_TRUE(schedule(20, 0));
    EXPECT_EQ(_binding->count(), 2);
    // A number other than 0 replaces the count, here 2 by 7, instead of adding to it.
    ASSERT_TRUE(schedule(30, 0, std::nullopt, 7));
    EXPECT_EQ(_binding->count(), 7);
    EXPECT_EQ(Runtime::instance().options().title, base + " (7)");
    _binding->cancelNotification(30);
    EXPECT_EQ(_binding->count(), 7) << "cancelling does not lower the count";

    // Showing leaves the count at 7; it is the selection that takes one off.
    _service->showDue();
    _service->select(10);
    EXPECT_EQ(_binding->count(), 6);
    EXPECT_EQ(Runtime::instance().options().title, base + " (6)");
    _binding->setBadgeNumber(0);
    EXPECT_EQ(Runtime::instance().options().title, base);
}

TEST_F(NotificationAndroidTest, ShownAndSelectedNotificationsGoToTheHandlerWithTheirData)
{
    ASSERT_TRUE(schedule(10, 0, R"({"matchID":"m42"})"));
    // The handler gets the same data twice: with true when the notification is shown and with
    // false when it is selected.
    _service->showDue();
    _service->select(10);
    const std::vector<std::pair<std::string, bool>> expected{
        {R"({"matchID":"m42"})", true}, {R"({"matchID":"m42"})", false}};
    EXPECT_EQ(_handed, expected);

    // With no handler set, showing and selecting still work and their data goes nowhere.
    _binding->setNotificationHandler(nullptr);
    ASSERT_TRUE(schedule(20, 0));
    _service->showDue();
    _service->select(20);
    EXPECT_EQ(_handed.size(), 2U) << "nothing is handed on before the push binding exists";
}

TEST(NotificationPayload, ReadsAMemberUpToTheNextQuote)
{
    const std::string payload = R"({"msg":"Hi","matchID":"m42","from":"12"})";
    // The member is found by plain text search, not by parsing: its value must open with a quote
    // right after the colon, so a space there reads as empty. Without a closing quote the value
    // runs to the end of the text.
    EXPECT_EQ(NotificationAndroid::readMember(payload, "matchID"), "m42");
    EXPECT_EQ(NotificationAndroid::readMember(payload, "none"), "");
    EXPECT_EQ(NotificationAndroid::readMember(R"({"matchID":"open)", "matchID"), "open");
    EXPECT_EQ(NotificationAndroid::readMember(R"({"matchID": "spaced"})", "matchID"), "");
}

} // namespace
} // namespace quor::app
