#include "native/notifications/LocalNotifications.h"
#include "engine/io/Files.h"
#include "engine/overlay/Overlay.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Runtime.h"
#include "native/notifications/NotificationNotice.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace quor::native {
namespace {

constexpr std::int64_t START_WALL_MS = 1'800'000'000'000;

LocalNotification reminder(std::int32_t code, std::int64_t dueWallMs, std::optional<std::string> data = std::nullopt)
{
    LocalNotification n;
    n.code = code;
    n.tickerText = "Free coins";
    n.title = "Your free coins are ready";
    n.body = "Come back and collect them!";
    n.count = 2;
    n.dueWallMs = dueWallMs;
    n.data = std::move(data);
    return n;
}

class LocalNotificationsTest : public testing::Test {
protected:
    void SetUp() override
    {
        _folder = std::filesystem::temp_directory_path() / ("local-notifications-" + std::to_string(getpid()));
        std::filesystem::remove_all(_folder);
        Clock::setManual(true);
        Clock::setWallMs(START_WALL_MS);
        _service = start();
    }
    void TearDown() override
    {
        _service->dispose();
        Clock::setManual(false);
        std::filesystem::remove_all(_folder);
    }
    std::shared_ptr<LocalNotifications> start() { return create<LocalNotifications>(file()); }
    std::filesystem::path file() const { return _folder / LocalNotifications::FileName; }

    std::filesystem::path _folder;
    std::shared_ptr<LocalNotifications> _service;
};

TEST_F(LocalNotificationsTest, ScheduledNotificationsOutliveARestartAndCancellingIsForGood)
{
    ASSERT_TRUE(_service->schedule(reminder(10, START_WALL_MS + 60'000, "class=x;id=1;")));
    ASSERT_TRUE(_service->schedule(reminder(14, START_WALL_MS + 90'000)));
    _service->dispose();

    _service = start();
    ASSERT_EQ(_service->scheduled().size(), 2U);
    EXPECT_EQ(_service->scheduled()[0], reminder(10, START_WALL_MS + 60'000, "class=x;id=1;"));
    _service->cancel(10);
    _service->dispose();

    _service = start();
    ASSERT_EQ(_service->scheduled().size(), 1U);
    EXPECT_EQ(_service->scheduled()[0].code, 14);
}

TEST_F(LocalNotificationsTest, ADueNotificationShowsOnceAsANoticeAndATapSelectsIt)
{
    auto overlay = create<Overlay>();
    overlay->setScale(1);
    _service->setOverlay(overlay);
    std::vector<std::int32_t> shown;
    std::vector<std::int32_t> selected;
    _service->onShown.add([&](const LocalNotification& n) { shown.push_back(n.code); });
    _service->onSelected.add([&](const LocalNotification& n) { selected.push_back(n.code); });
    ASSERT_TRUE(_service->schedule(reminder(10, START_WALL_MS + 1'000)));

    _service->showDue();
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(_service->notice());

    Clock::advance(1'000);
    _service->showDue();
    _service->showDue();
    EXPECT_EQ(shown, std::vector<std::int32_t>{10});
    EXPECT_TRUE(_service->scheduled().empty());
    ASSERT_TRUE(_service->notice());
    EXPECT_EQ(_service->notice()->parent(), overlay->root());

    InputEvent press;
    press.kind = InputEvent::Kind::PointerDown;
    press.x = NotificationNotice::Margin + NotificationNotice::Width / 2;
    press.y = NotificationNotice::Margin + NotificationNotice::Height / 2;
    overlay->handleInput(press);
    auto release = press;
    release.kind = InputEvent::Kind::PointerUp;
    overlay->handleInput(release);
    EXPECT_EQ(selected, std::vector<std::int32_t>{10});
    EXPECT_FALSE(_service->notice());
    EXPECT_TRUE(overlay->root()->children().empty());
    overlay->dispose();
}

TEST_F(LocalNotificationsTest, OneThatFellDueWhileTheGameWasClosedShowsAtStart)
{
    ASSERT_TRUE(_service->schedule(reminder(10, START_WALL_MS + 1'000)));
    _service->dispose();
    Clock::setWallMs(START_WALL_MS + 3'600'000);

    _service = start();
    int shown = 0;
    _service->onShown.add([&](const LocalNotification&) { ++shown; });
    Clock::advance(LocalNotifications::CheckIntervalMs);
    Timer::fireDue();
    EXPECT_EQ(shown, 1);
    _service->dispose();
    _service = start();
    EXPECT_TRUE(_service->scheduled().empty()) << "a shown notification is not shown again";
}

TEST_F(LocalNotificationsTest, CancellingAShownNotificationTakesItsNoticeAway)
{
    auto overlay = create<Overlay>();
    _service->setOverlay(overlay);
    ASSERT_TRUE(_service->schedule(reminder(10, START_WALL_MS)));
    ASSERT_TRUE(_service->schedule(reminder(14, START_WALL_MS)));
    _service->showDue();
    ASSERT_TRUE(_service->notice());
    EXPECT_EQ(_service->notice()->notification().code, 14) << "the newest is on top";
    _service->cancel(14);
    ASSERT_TRUE(_service->notice());
    EXPECT_EQ(_service->notice()->notification().code, 10);
    _service->cancel(10);
    EXPECT_FALSE(_service->notice());
    EXPECT_TRUE(_service->shown().empty());
    overlay->dispose();
}

TEST_F(LocalNotificationsTest, RefusesWhatItCannotKeep)
{
    auto tooLong = reminder(1, START_WALL_MS);
    tooLong.body.assign(LocalNotifications::MaxTextBytes + 1, 'x');
    EXPECT_FALSE(_service->schedule(tooLong));
    for (std::int32_t code = 0; code < static_cast<std::int32_t>(LocalNotifications::MaxScheduled); ++code) {
        ASSERT_TRUE(_service->schedule(reminder(code, START_WALL_MS + 60'000)));
    }
    EXPECT_FALSE(_service->schedule(reminder(1000, START_WALL_MS + 60'000)));
    EXPECT_TRUE(_service->schedule(reminder(3, START_WALL_MS + 90'000))) << "replacing one is always possible";
    EXPECT_EQ(_service->scheduled().size(), LocalNotifications::MaxScheduled);
}

TEST_F(LocalNotificationsTest, ADamagedFileReadsAsNothingScheduled)
{
    _service->dispose();
    for (const std::string& bytes : std::vector<std::string>{"{not json", "{\"code\":1}",
             "[{\"code\":\"x\"},{\"title\":\"no code\"}]", std::string(NotificationFile::MaxBytes + 1, ' ')}) {
        ASSERT_FALSE(io::Files::writeSync(file(), bytes));
        _service = start();
        EXPECT_TRUE(_service->scheduled().empty()) << bytes.substr(0, 40);
        _service->dispose();
    }
    ASSERT_FALSE(io::Files::writeSync(file(), "[{\"code\":7,\"title\":\"kept\",\"count\":\"bad\"},{\"code\":8}]"));
    _service = start();
    ASSERT_EQ(_service->scheduled().size(), 1U) << "an entry with a field of the wrong type is left out";
    EXPECT_EQ(_service->scheduled()[0].code, 8);
}

TEST_F(LocalNotificationsTest, TheIconNumberGoesInTheWindowTitle)
{
    const auto base = Runtime::instance().options().title;
    _service->setIconNumber(3);
    EXPECT_EQ(Runtime::instance().options().title, base + " (3)");
    _service->setIconNumber(0);
    EXPECT_EQ(Runtime::instance().options().title, base);
}

} // namespace
} // namespace quor::native
