#include "core/service/QuorvaneServiceLocator.h"
#include "core/logging/Log.h"
#include "core/service/QuorvaneInAppPurchaseDummy.h"
#include "core/service/QuorvaneInAppRaterDummy.h"
#include "core/utils/DeviceUtil.h"

#include <gtest/gtest.h>

namespace quor::core {
namespace {

class ServiceLocatorTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        DeviceUtil::setDesktopRuntime(false);
        // The popup function of a test refers to variables in its body, so it must not outlive the
        // test.
        QuorvaneInAppPurchaseDummy::setPopupFunction(nullptr);
        QuorvaneServiceLocator::reset();
        Log::removeTarget();
    }

    /// What makePurchase answered before it returned, as "receipt/success", or "pending".
    static std::string purchase(IQuorvaneInAppPurchase& store)
    {
        // Stays "pending" unless the callback runs. The callback refers to these locals, so this
        // helper suits stores that answer before makePurchase returns, or not at all.
        std::string answer = "pending";
        int calls = 0;
        store.makePurchase("small", 2, [&](const std::optional<std::string>& receipt, bool success) {
            answer = receipt.value_or("none") + "/" + (success ? "true" : "false");
            ++calls;
        });
        EXPECT_LE(calls, 1);
        return answer;
    }
};

TEST_F(ServiceLocatorTest, StartsWithDoNothingServicesInFourSlotsAndTheOthersEmpty)
{
    EXPECT_FALSE(QuorvaneServiceLocator::quorvaneNotification());
    EXPECT_FALSE(QuorvaneServiceLocator::quorvanePushNotification());
    EXPECT_FALSE(QuorvaneServiceLocator::quorvaneNativeDialog());
    EXPECT_FALSE(QuorvaneServiceLocator::quorvaneFacebookUtils());
    ASSERT_TRUE(QuorvaneServiceLocator::quorvaneInAppPurchase());
    ASSERT_TRUE(QuorvaneServiceLocator::quorvaneAnalytic());
    ASSERT_TRUE(QuorvaneServiceLocator::quorvaneVibration());
    ASSERT_TRUE(QuorvaneServiceLocator::quorvaneInAppRater());

    auto& store = *QuorvaneServiceLocator::quorvaneInAppPurchase();
    EXPECT_FALSE(store.isInAppPurchaseSupported());
    EXPECT_TRUE(store.isMuted());
    bool asked = false;
    // The false return and the untouched flag belong together: a refused query must not call back
    // as well.
    EXPECT_FALSE(store.getProductInfo({"small"}, [&](const serial::Value& products) {
        asked = true;
        return products;
    }));
    EXPECT_FALSE(asked);
    // These two calls have no result to check; they only have to be callable on the default
    // services.
    QuorvaneServiceLocator::quorvaneVibration()->vibrate();
    QuorvaneServiceLocator::quorvaneAnalytic()->logEvent("c", "l", nullptr);
}

TEST_F(ServiceLocatorTest, APhoneWithoutBillingSellsNothingWhileTheDesktopBuildLetsPurchasesThrough)
{
    QuorvaneInAppPurchaseDummy store;
    EXPECT_EQ(purchase(store), "none/false");

    DeviceUtil::setDesktopRuntime(true);
    // The same store object answers differently once the flag changes, so the flag is read at each
    // purchase and not when the store is built. There is still no receipt, even on success.
    EXPECT_EQ(purchase(store), "none/true");
}

TEST_F(ServiceLocatorTest, ThePurchasePopupLetsTheTesterChooseAndAnswersOnce)
{
    std::string header;
    std::string message;
    std::vector<QuorvaneInAppPurchaseDummy::PopupButton> buttons;
    QuorvaneInAppPurchaseDummy::setPopupFunction(
        [&](const std::string& h, const std::string& m, std::vector<QuorvaneInAppPurchaseDummy::PopupButton> b) {
            header = h;
            message = m;
            // The buttons are kept and not pressed here, which leaves the purchase open until the
            // test chooses.
            buttons = std::move(b);
        });
    QuorvaneInAppPurchaseDummy store;
    std::vector<bool> answers;
    store.makePurchase("king", 3, [&](const std::optional<std::string>& receipt, bool success) {
        EXPECT_FALSE(receipt);
        answers.push_back(success);
    });
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(header, "make purchase dummy");
    EXPECT_EQ(message, "product:king\nquantity:3");
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0].label, "purchase");
    EXPECT_EQ(buttons[1].label, "cancel");

    buttons[1].handler();
    // The second press comes after the purchase was already cancelled, so it must do nothing: the
    // answers hold one false and no true.
    buttons[0].handler();
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(ServiceLocatorTest, TheRaterLogsOnTheDesktopAtEveryGoodMomentAndNeverOnAPhone)
{
    int prompts = 0;
    Log::addTarget([&](const std::string& line) {
        // Counts only lines that hold the rating text, so other log output does not disturb the
        // numbers.
        if (line.find(QuorvaneInAppRaterDummy::RATE_NOW) != std::string::npos) {
            ++prompts;
        }
    });
    QuorvaneInAppRaterDummy phone;
    phone.setReadyToRateTheApp();
    EXPECT_EQ(prompts, 0);

    DeviceUtil::setDesktopRuntime(true);
    // A new rater is built after the flag is set, and building it must not log anything yet.
    QuorvaneInAppRaterDummy desktop;
    EXPECT_EQ(prompts, 0);
    desktop.setReadyToRateTheApp();
    desktop.setReadyToRateTheApp();
    // Two good moments give two lines, so the dummy does not remember that it has prompted before.
    EXPECT_EQ(prompts, 2);
}

} // namespace
} // namespace quor::core
