/*
 * Checks how ServiceLocatorRegister_Android fills the slots of QuorvaneServiceLocator one after
 * another: analytics at once, notifications and push in later event turns, the pending sign-on
 * binding and billing once push has reported, and the done callback last. start() passes in makers
 * that write to _steps, and PushAnswer decides when the push maker lets the chain go on. The chain
 * moves on timers, so tests advance the manual Clock through nextEvents(). The locator and the
 * log's analytic interface are process-wide, which is why both SetUp() and TearDown() reset them.
 */
#include "app/services/AnalyticGoogleNative.h"
#include "app/services/FacebookSSO.h"
#include "app/services/NotificationAndroid.h"
#include "app/services/ServiceLocatorRegister_Android.h"
#include "core/logging/Log.h"
#include "core/service/QuorvaneInAppPurchaseDummy.h"
#include "core/service/QuorvaneServiceLocator.h"
#include "core/utils/DelayedCall.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Paths.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Timer.h"
#include "native/notifications/LocalNotifications.h"
#include "solitaire/model/GameSettings.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace quor::app {
namespace {

using Locator = core::QuorvaneServiceLocator;

// Keeps the received callback for the test to call, and never hands out a device id.
class FakePush : public core::IQuorvanePushNotification {
public:
    void getDeviceId(DeviceIdCallback) override { }
    void setNotificationReceivedCB(ReceivedCallback cb) override { received = std::move(cb); }
    bool enablePushNotifications(bool on) override { return on; }
    ReceivedCallback received;
};

/// How push registration ends for the run of one test.
enum class PushAnswer { Later, AtOnce, NoService };

class ServiceLocatorRegisterTest : public testing::Test {
protected:
    void SetUp() override
    {
        _folder = std::filesystem::temp_directory_path() / ("service-register-" + std::to_string(getpid()));
        // A folder left by an earlier run with the same process id would bring its stored data
        // along.
        std::filesystem::remove_all(_folder);
        io::Paths::setData(_folder);
        Clock::setManual(true);
        Locator::reset();
        core::Log::setAnalyticInterface(nullptr);
    }
    void TearDown() override
    {
        Locator::reset();
        core::Log::setAnalyticInterface(nullptr);
        // Open stores are closed before the folder under them is removed.
        io::KeyValueStore::closeAll();
        Clock::setManual(false);
        std::filesystem::remove_all(_folder);
    }
    static void nextEvents(int count = 3)
    {
        // Each round is one millisecond and one pass over the due timers. A step that sets a timer
        // for the next turn has it run in a later round, and three rounds carry the chain past the
        // push maker.
        for (int i = 0; i < count; ++i) {
            Clock::advance(1);
            Timer::fireDue();
        }
    }
    std::shared_ptr<ServiceLocatorRegister_Android> start(PushAnswer answer, bool billingAnswers = true)
    {
        ServiceRegisterSettings settings;
        settings.trackerId = "UA-9";
        settings.notifications
            = [this] { return create<native::LocalNotifications>(_folder / native::LocalNotifications::FileName); };
        settings.receivedCallback = [this](const std::string& matchId, bool) { _received.push_back(matchId); };
        settings.push = [this, answer](const ServiceRegisterSettings&, std::function<void()> done, bool enabled) {
            _steps.push_back(std::string("push maker, enabled ") + (enabled ? "yes" : "no"));
            PushBinding binding;
            // Reports the end and returns a binding without a service, so the push slot has to
            // stay empty while the chain goes on.
            if (answer == PushAnswer::NoService) {
                done();
                return binding;
            }
            _push = std::make_shared<FakePush>();
            binding.service = _push;
            binding.handleNotification = [this](const std::string& data, bool) { _handed.push_back(data); };
            if (answer == PushAnswer::AtOnce) {
                // done() runs inside the maker, before the register has the binding in hand, so
                // billing finds the push slot still empty.
                done();
            } else {
                // The delay is in seconds: the three milliseconds of nextEvents() don't reach it,
                // and a further advance of 1'000 does. The member keeps the call, with its copy of
                // done, until a test resets it.
                _pushDone = core::DelayedCall::call(1, done);
            }
            return binding;
        };
        settings.purchase = [this, billingAnswers](const ServiceRegisterSettings&, std::function<void()> done) {
            // The slot's state is written down at this moment, which is how the tests see the
            // order of push and billing.
            _steps.push_back(
                std::string("purchase maker, push slot ") + (Locator::quorvanePushNotification() ? "set" : "empty"));
            // Without an answer the service is still returned; just done() is left out.
            if (billingAnswers) {
                done();
            }
            return std::make_shared<core::QuorvaneInAppPurchaseDummy>();
        };
        return create<ServiceLocatorRegister_Android>(std::move(settings), [this] { _steps.push_back("done"); });
    }

    std::filesystem::path _folder;
    std::vector<std::string> _steps;
    std::vector<std::string> _received;
    std::vector<std::string> _handed;
    std::shared_ptr<FakePush> _push;
    std::shared_ptr<core::DelayedCall> _pushDone;
};

TEST_F(ServiceLocatorRegisterTest, FillsTheSlotsInOrderEachAfterThePreviousIsReady)
{
    solitaire::GameSettings::setNOTIFICATION_ON(true);
    const auto dummy = Locator::quorvaneAnalytic();
    EXPECT_FALSE(core::Log::analyticInterface());

    // The returned pointer is dropped at once, so an owner that remains belongs to the running
    // chain.
    std::weak_ptr<ServiceLocatorRegister_Android> weak = start(PushAnswer::Later);
    ASSERT_TRUE(std::dynamic_pointer_cast<AnalyticGoogleNative>(Locator::quorvaneAnalytic()));
    EXPECT_NE(Locator::quorvaneAnalytic(), dummy);
    EXPECT_EQ(core::Log::analyticInterface(), Locator::quorvaneAnalytic());
    EXPECT_FALSE(Locator::quorvaneNotification()) << "filled one event turn later";
    EXPECT_FALSE(weak.expired()) << "the register keeps itself alive while its chain runs";

    nextEvents();
    EXPECT_TRUE(std::dynamic_pointer_cast<NotificationAndroid>(Locator::quorvaneNotification()));
    EXPECT_EQ(Locator::quorvanePushNotification(), _push);
    // Push hasn't reported yet, so the purchase maker hasn't been called.
    EXPECT_EQ(_steps, std::vector<std::string>{"push maker, enabled yes"});

    Clock::advance(1'000);
    Timer::fireDue();
    const std::vector<std::string> expected{"push maker, enabled yes", "purchase maker, push slot set", "done"};
    EXPECT_EQ(_steps, expected);
    ASSERT_TRUE(_push->received);
    // The callback installed on the push service must lead to the one given in the settings.
    _push->received("m1", false);
    EXPECT_EQ(_received, std::vector<std::string>{"m1"});
    // Drops the copy of done kept by the delayed call, which could otherwise count as an owner in
    // the check that follows.
    _pushDone.reset();
    EXPECT_TRUE(weak.expired()) << "and lets go once it has ended";
}

TEST_F(ServiceLocatorRegisterTest, WithPushOffBillingIsFilledBeforeThePushSlot)
{
    // The stored setting arrives at the push maker as its enabled argument, seen as "no" in the
    // first step below.
    solitaire::GameSettings::setNOTIFICATION_ON(false);
    start(PushAnswer::AtOnce);
    nextEvents();
    const std::vector<std::string> expected{"push maker, enabled no", "purchase maker, push slot empty", "done"};
    EXPECT_EQ(_steps, expected);
    EXPECT_EQ(Locator::quorvanePushNotification(), _push) << "the unregistered binding is installed after";
}

TEST_F(ServiceLocatorRegisterTest, AMissingPushServiceDoesNotKeepTheLaterSlotsEmpty)
{
    start(PushAnswer::NoService);
    nextEvents();
    EXPECT_FALSE(Locator::quorvanePushNotification());
    EXPECT_EQ(_steps.back(), "done");
    EXPECT_TRUE(std::dynamic_pointer_cast<core::QuorvaneInAppPurchaseDummy>(Locator::quorvaneInAppPurchase()));
}

TEST_F(ServiceLocatorRegisterTest, ABillingServiceThatNeverAnswersLeavesOnlyTheEndMissing)
{
    auto registered = start(PushAnswer::AtOnce, false);
    nextEvents();
    // The slot is filled from the maker's return value, while done() still waits for the billing
    // answer.
    EXPECT_FALSE(registered->done());
    EXPECT_TRUE(Locator::quorvaneInAppPurchase());
    EXPECT_TRUE(Locator::quorvaneNotification());
}

TEST_F(ServiceLocatorRegisterTest, TheSignOnBindingMadeAtEntryIsInstalledAfterPush)
{
    ServiceLocatorRegister_Android::initializeSSO("4242");
    // The binding is held statically until push has reported. The register then puts this same
    // object into the locator and the pending pointer becomes empty.
    const auto sso = ServiceLocatorRegister_Android::pendingSSO();
    ASSERT_TRUE(sso);
    start(PushAnswer::Later);
    nextEvents();
    EXPECT_FALSE(Locator::quorvaneFacebookUtils()) << "not before push has reported";
    Clock::advance(1'000);
    Timer::fireDue();
    EXPECT_EQ(Locator::quorvaneFacebookUtils(), sso);
    EXPECT_FALSE(ServiceLocatorRegister_Android::pendingSSO());
    // Released here, and not with the fixture's members, which outlive TearDown().
    _pushDone.reset();
}

TEST_F(ServiceLocatorRegisterTest, TheGamesPushBindingOnADeviceWithoutPushStillLetsTheChainEnd)
{
    ServiceRegisterSettings settings;
    settings.notifications
        = [this] { return create<native::LocalNotifications>(_folder / native::LocalNotifications::FileName); };
    settings.purchase = [](const ServiceRegisterSettings&, std::function<void()> done) {
        done();
        return std::make_shared<core::QuorvaneInAppPurchaseDummy>();
    };
    // A null service still puts a PushNotificationAndroid into the slot, unlike
    // PushAnswer::NoService, whose binding brings nothing to install.
    settings.push = ServiceLocatorRegister_Android::pushBinding(nullptr, {});
    auto registered = create<ServiceLocatorRegister_Android>(std::move(settings));
    nextEvents();
    EXPECT_TRUE(registered->done());
    EXPECT_TRUE(std::dynamic_pointer_cast<PushNotificationAndroid>(Locator::quorvanePushNotification()));
}

TEST_F(ServiceLocatorRegisterTest, LocalNotificationsReachThePushBindingOnceItExists)
{
    start(PushAnswer::AtOnce);
    nextEvents();
    auto notifications = Locator::quorvaneNotification();
    ASSERT_TRUE(notifications);
    // The last of the three zeros is the delay, so the entry is already due at the first check,
    // one CheckIntervalMs on, and its data must reach the push binding unchanged.
    ASSERT_TRUE(notifications->createNewNotification(
        notifications->getNewNotificationCode(), "t", "t", "b", 0, 0, 0, false, false, R"({"matchID":"m7"})"));
    Clock::advance(native::LocalNotifications::CheckIntervalMs);
    Timer::fireDue();
    EXPECT_EQ(_handed, std::vector<std::string>{R"({"matchID":"m7"})"});
}

} // namespace
} // namespace quor::app
