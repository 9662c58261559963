/*
 * Follows the timers of the free products from arming through firing and use to the next arming. A
 * reward becomes free when a countdown read or the periodic check finds it due, or when its
 * reminder is selected; using it arms the timer under a new id, which makes older reminders
 * worthless. The fixture drives this with a manual clock, a fake reminder service that records
 * calls, and a hook that records opened stores. Timers and preferences are static, so a new run is
 * played by resetting them and starting again over the same files.
 */
#include "solitaire/view/freereward/CoinOfTheDayForFree.h"
#include "core/platform/IPlatform.h"
#include "core/platform/MobilePlatform.h"
#include "core/preferences/Preferences.h"
#include "core/service/QuorvaneServiceLocator.h"
#include "core/utils/DeviceUtil.h"
#include "engine/io/IoTestSupport.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Random.h"
#include "solitaire/model/CurrencyBlob.h"
#include "solitaire/model/CurrencyModel.h"
#include "solitaire/model/GameSettings.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/view/notification/XLocalNotification.h"
#include "support/ShippedContentScene.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace quor::solitaire {
namespace {

using Timers = CoinOfTheDayForFree;

constexpr std::int64_t kStartWallMs = 1'800'000'000'000;
// 300,000 ms is 5 minutes for the first wait; 14,400,000 ms is 4 hours for the wait after a use.
constexpr double kCoinsFirstWaitMs = 300'000;
constexpr double kCoinsWaitMs = 14'400'000;
constexpr std::int32_t kFirstCode = 5001;
constexpr int kLivesGem = 5;

/// The device's reminders as a list: codes handed out a few apart, never aligned to four.
class FakeReminders : public core::IQuorvaneNotification {
public:
    struct Reminder {
        std::int32_t code;
        std::int32_t delay;
        std::string data;
    };

    // Adds before returning, so the first code handed out is 5008. Two codes 7 apart are still at
    // least 4 apart once both are rounded the same way to a multiple of four, which leaves each
    // armed timer its own block of four.
    std::int32_t getNewNotificationCode() override { return _next += 7; }
    bool createNewNotification(std::int32_t code, const std::string&, const std::string&, const std::string&,
        std::int32_t, std::int32_t, std::int32_t delay, bool, bool, const std::optional<std::string>& data) override
    {
        scheduled.push_back({code, delay, data.value_or("")});
        return true;
    }
    // Only noted: the entry stays in scheduled, so a test can still replay the data of a cancelled
    // reminder.
    void cancelNotification(std::int32_t code) override { cancelled.push_back(code); }
    void cancelNotificationsByMatchId(const std::string&) override { }
    void setBadgeNumber(std::int32_t) override { }

    std::vector<Reminder> scheduled;
    std::vector<std::int32_t> cancelled;

private:
    std::int32_t _next = kFirstCode;
};

/// The timers over the shipped constants, on a phone with reminders (or, with phone false, on the
/// desktop), on a manual clock. restart() is a new run over the same files.
struct FreeRewards : quor::testing::ShippedContentScene {
    void SetUp() override
    {
        Scene::SetUp();
        Clock::setWallMs(kStartWallMs);
        Random::seed(1);
        openPack();
        openProfile();
        startScreen();
        common::IDefViews::install(std::make_shared<common::AssetViews>());
        registerClasses();
        onPhone(true);
        loadConfiguration();
        loadStrings();
        setLives(1);
        Timers::setViewHooks(
            {[this] { return screen; }, [this](const std::string& tab) { stores.push_back(tab); }, {}, {}});
    }

    void TearDown() override
    {
        Timers::reset();
        XLocalNotification::reset();
        core::QuorvaneServiceLocator::quorvaneNotification().reset();
        closePack();
        core::Preferences::forget();
        Scene::TearDown();
    }

    void registerClasses() override
    {
        common::registerCommonClasses();
        XLocalNotification::registerClass();
    }

    void onPhone(bool phone)
    {
        core::DeviceUtil::start(phone ? "AND 0,0" : "LNX 0,0");
        core::DeviceUtil::setDesktopRuntime(!phone);
        core::Platform::install(std::make_shared<core::MobilePlatform>());
        core::QuorvaneServiceLocator::quorvaneNotification() = phone ? reminders : nullptr;
    }

    static void setLives(std::int32_t lives)
    {
        // Without a wallet this does nothing, so a test about lives installs one first.
        if (const auto& currency = SolitaireModel::currency()) {
            currency->blob->setGem(kLivesGem, lives);
        }
    }

    void start()
    {
        Timers::initialize();
        // Loading may end some time after initialize() returns; the coins timer answers -1 until
        // then. A failed ASSERT leaves only this helper, and the test goes on.
        ASSERT_TRUE(io::test::runUntil([] { return Timers::getCoinsRemainingSeconds(Timers::COINS) >= 0; }));
    }

    void restart()
    {
        // Drops what is held in memory and keeps the files. The fake reminders keep their list as
        // well, so later counts include the runs before.
        Timers::reset();
        XLocalNotification::reset();
        core::Preferences::forget();
        start();
    }

    void wait(double ms) { Clock::advance(ms); }

    const NotificationStatus& status(int ix) const
    {
        // The reference is reached through the current instance; a test that compares across
        // restart() takes a copy beforehand.
        return Timers::instance()->coinsNotifications()[static_cast<std::size_t>(ix)];
    }

    std::size_t bannerTexts() const
    {
        const auto banner = XLocalNotification::instance();
        return banner ? banner->queue().size() : 0;
    }

    std::shared_ptr<FakeReminders> reminders = std::make_shared<FakeReminders>();
    std::string screen = "home";
    std::vector<std::string> stores;
};

TEST(FreeRewardReminders, DelaysDoubleFromTheWaitAndAreAtLeastADayApart)
{
    // The first delay is the wait itself, the second is twice the wait but at least 86400 seconds,
    // and each later one doubles the one before. For 3600, twice the wait is 7200, which is raised
    // to 86400; for 72000 it is 144000, which stands.
    const std::vector<std::pair<std::int32_t, std::array<std::int32_t, 4>>> cases = {
        {3600, {3600, 86400, 172800, 345600}},
        {72000, {72000, 144000, 288000, 576000}},
        {0, {0, 86400, 172800, 345600}},
    };
    for (const auto& [wait, delays] : cases) {
        EXPECT_EQ(Timers::reminderDelays(wait), delays) << wait;
    }
}

TEST_F(FreeRewards, AFirstStartArmsEveryTimerAndSchedulesFourRemindersForAllButTheGift)
{
    start();
    for (int ix = 0; ix < Timers::kNbrFreeProducts; ++ix) {
        EXPECT_EQ(status(ix).status, NotificationStatus::COINS_NOTIFICATION_SENT_YES) << ix;
    }
    EXPECT_EQ(status(Timers::COINS).date, kStartWallMs + kCoinsFirstWaitMs);
    EXPECT_EQ(Timers::getCoinsRemainingSeconds(Timers::COINS), 300);
    EXPECT_EQ(status(Timers::GIFT).code, 0);

    ASSERT_EQ(reminders->scheduled.size(), 12U);
    std::vector<std::int32_t> codes;
    for (const auto& reminder : reminders->scheduled) {
        codes.push_back(reminder.code);
    }
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(std::adjacent_find(codes.begin(), codes.end()), codes.end()) << "codes shared between armings";
    const auto& coins = status(Timers::COINS);
    // The timer's code is a multiple of four, and its reminders take that code plus 0 to 3.
    EXPECT_EQ(coins.code % 4, 0);
    EXPECT_GE(coins.code, kFirstCode);
    for (int k = 0; k < 4; ++k) {
        const auto& reminder = reminders->scheduled[static_cast<std::size_t>(k)];
        EXPECT_EQ(reminder.code, coins.code + k);
        // Finding the text at position 0 means the data begins with it; the random number that
        // follows is left out.
        EXPECT_EQ(reminder.data.rfind("class=quorvane.solitaire.view.store::CoinOfTheDayForFree;id=" + coins.id
                          + ";ix=0;code=" + std::to_string(coins.code) + ";random=",
                      0),
            0U)
            << reminder.data;
    }
    EXPECT_EQ(reminders->scheduled[1].delay, 86400);
}

TEST_F(FreeRewards, WithRemindersSwitchedOffTimersAreStillArmedAndSaved)
{
    GameSettings::setFREE_COINS_SPAM(false);
    start();
    GameSettings::setFREE_COINS_SPAM(true);
    EXPECT_TRUE(reminders->scheduled.empty());
    EXPECT_EQ(Timers::getCoinsRemainingSeconds(Timers::COINS), 300);
    // The same id after the restart shows that the timer was loaded; a new arming would have made
    // another.
    const auto id = status(Timers::COINS).id;
    restart();
    EXPECT_EQ(status(Timers::COINS).id, id);
}

TEST_F(FreeRewards, ATimerFiresOnceWhenNoticedAndIsArmedAgainWhenItsProductIsUsed)
{
    start();
    // Half a second is left, which reads as 0 whole seconds although the reward isn't due yet. The
    // next wait ends a second past the date, and the read after it is what fires the timer.
    wait(kCoinsFirstWaitMs - 500);
    EXPECT_EQ(Timers::getCoinsRemainingSeconds(Timers::COINS), 0);
    EXPECT_FALSE(Timers::isBasicProducFree(Timers::COINS));
    wait(1500);
    EXPECT_EQ(Timers::getCoinsRemainingSeconds(Timers::COINS), 0);
    EXPECT_TRUE(Timers::isBasicProducFree(Timers::COINS));
    const auto code = status(Timers::COINS).code;
    EXPECT_EQ(reminders->cancelled, (std::vector<std::int32_t>{code, code + 1, code + 2, code + 3}));
    EXPECT_EQ(bannerTexts(), 1U);
    EXPECT_TRUE(stores.empty()) << "a countdown is not a reminder the player chose";

    // The same arming's reminder selected later only cancels again.
    Timers::handleNotification(reminders->scheduled[1].data, false);
    EXPECT_EQ(bannerTexts(), 1U);
    EXPECT_TRUE(stores.empty());

    Timers::freeIsUsed(Timers::COINS);
    EXPECT_FALSE(Timers::isBasicProducFree(Timers::COINS));
    EXPECT_EQ(status(Timers::COINS).date, Clock::wallMs() + kCoinsWaitMs);
    EXPECT_EQ(reminders->scheduled.size(), 16U);
}

TEST_F(FreeRewards, OnlyAReminderOfTheArmedTimerFiresIt)
{
    start();
    const auto genuine = reminders->scheduled[0].data;
    // The id must be that of the timer armed at index ix. The entries try an unknown id, the
    // coins' id under another timer's index, the indexes 9 and -1 that lie outside the four
    // timers, fields that hold no number, and no data at all. None may fire a timer or open a
    // store.
    const std::vector<std::string> forged = {
        "class=quorvane.solitaire.view.store::CoinOfTheDayForFree;id=7f;ix=0;code=4;random=0.5;",
        "id=" + status(Timers::COINS).id + ";ix=1;code=0;",
        "id=" + status(Timers::COINS).id + ";ix=9;code=0;",
        "id=" + status(Timers::COINS).id + ";ix=-1;code=0;",
        "id=;ix=x;code=;",
        "",
    };
    for (const auto& data : forged) {
        Timers::handleNotification(data, false);
        for (int ix = 0; ix < Timers::kNbrFreeProducts; ++ix) {
            EXPECT_FALSE(Timers::isBasicProducFree(ix)) << data;
        }
    }
    EXPECT_TRUE(stores.empty());

    Timers::handleNotification(genuine, false);
    EXPECT_TRUE(Timers::isBasicProducFree(Timers::COINS));
    EXPECT_EQ(stores, (std::vector<std::string>{"coins"}));

    // Once re-armed, the old arming's reminders give nothing.
    Timers::freeIsUsed(Timers::COINS);
    Timers::handleNotification(reminders->scheduled[2].data, false);
    EXPECT_FALSE(Timers::isBasicProducFree(Timers::COINS));
}

TEST_F(FreeRewards, AChosenReminderOpensItsStoreExceptOverTheTable)
{
    start();
    screen = "game";
    // Reminders are recorded in blocks of four: 0 to 3 for the coins, 4 to 7 for the lives and 8
    // to 11 for the free game. During a game the reward and its banner still come, but no store
    // opens.
    Timers::handleNotification(reminders->scheduled[4].data, false);
    EXPECT_TRUE(Timers::isBasicProducFree(Timers::GEMSLIFE));
    screen = "home";
    Timers::handleNotification(reminders->scheduled[8].data, false);
    EXPECT_TRUE(Timers::isBasicProducFree(Timers::FREEGAME));
    EXPECT_EQ(stores, (std::vector<std::string>{"freegame"}));
    EXPECT_EQ(bannerTexts(), 2U);
}

TEST_F(FreeRewards, TimersSurviveARestartOnAPhoneAndAnUnusedRewardFiresAgain)
{
    start();
    const auto coins = status(Timers::COINS);
    wait(kCoinsFirstWaitMs + 2000);
    EXPECT_EQ(Timers::getCoinsRemainingSeconds(Timers::COINS), 0);
    ASSERT_TRUE(Timers::isBasicProducFree(Timers::COINS));

    // The first countdown of the new run finds it due.
    restart();
    EXPECT_EQ(status(Timers::COINS).id, coins.id);
    EXPECT_EQ(status(Timers::COINS).date, coins.date);
    EXPECT_EQ(status(Timers::COINS).code, coins.code);
    EXPECT_TRUE(Timers::isBasicProducFree(Timers::COINS));
    // The restart cleared the banner, so this one text comes from the second firing.
    EXPECT_EQ(bannerTexts(), 1U);
    EXPECT_EQ(reminders->scheduled.size(), 12U) << "a restart does not arm again";
}

TEST_F(FreeRewards, OffAPhoneTimersLiveInThePreferencesAndTheMinuteCheckFiresThem)
{
    onPhone(false);
    start();
    EXPECT_TRUE(reminders->scheduled.empty());
    const auto id = status(Timers::FREEGAME).id;
    EXPECT_EQ(core::Preferences::getProperty("coinsNotificationId3").asString(), id);

    restart();
    EXPECT_EQ(status(Timers::FREEGAME).id, id);
    // The free game is due after two minutes; the check a minute later finds it.
    for (int minute = 0; minute < 3; ++minute) {
        frame(Timers::kCheckIntervalMs);
    }
    EXPECT_TRUE(Timers::isBasicProducFree(Timers::FREEGAME));
    // A timer fired by the periodic check opens its store, unlike one that a countdown read finds
    // due.
    EXPECT_EQ(stores, (std::vector<std::string>{"freegame"}));
}

TEST_F(FreeRewards, AStalePreferenceCopyNeverWinsOverTheCacheFile)
{
    onPhone(false);
    start();
    const auto desktopId = status(Timers::COINS).id;

    Timers::reset();
    core::Preferences::forget();
    onPhone(true);
    start();
    EXPECT_EQ(status(Timers::COINS).id, desktopId) << "the preference copy is read first";
    wait(kCoinsFirstWaitMs + 2000);
    // Called for its effect, not its result: the read fires the due timer, so there is a reward
    // for freeIsUsed to take.
    Timers::getCoinsRemainingSeconds(Timers::COINS);
    Timers::freeIsUsed(Timers::COINS);
    const auto phoneId = status(Timers::COINS).id;
    // With equal ids the last comparison couldn't tell the newer copy from the stale one.
    ASSERT_NE(phoneId, desktopId);

    restart();
    EXPECT_EQ(status(Timers::COINS).id, phoneId);
}

TEST_F(FreeRewards, BeforeStartNothingCountsDownAndAnEarlyReminderWaitsForTheTimers)
{
    EXPECT_EQ(Timers::getCoinsRemainingSeconds(Timers::COINS), -1);
    Timers::handleCoinsOfTheDay(Timers::COINS);
    start();
    const auto genuine = reminders->scheduled[0].data;
    restart();
    // The timers are saved but not loaded at this point. The reminder therefore has nothing to
    // match yet; it is kept and gives the reward once start() has brought back the timer with the
    // same id.
    Timers::reset();
    Timers::handleNotification(genuine, true);
    EXPECT_FALSE(Timers::isBasicProducFree(Timers::COINS));
    start();
    EXPECT_TRUE(Timers::isBasicProducFree(Timers::COINS));
}

TEST_F(FreeRewards, TheLivesTimerWaitsWhileThePlayerHoldsTwoLives)
{
    // The wallet slot is shared by the process, so the former one is kept and put back at the end.
    const auto held = SolitaireModel::currency();
    SolitaireModel::currency() = create<CurrencyModel>();
    setLives(2);
    start();
    EXPECT_EQ(Timers::getCoinsRemainingSeconds(Timers::GEMSLIFE), -1);
    setLives(1);
    // The first start left this timer unarmed because of the two lives. Asking again with one life
    // arms it, and the countdown turns from -1 to a positive number.
    Timers::handleCoinsOfTheDay(Timers::GEMSLIFE);
    EXPECT_GT(Timers::getCoinsRemainingSeconds(Timers::GEMSLIFE), 0);
    SolitaireModel::currency()->dispose();
    SolitaireModel::currency() = held;
}

} // namespace
} // namespace quor::solitaire
