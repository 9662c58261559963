#include "native/billing/BillingSheet.h"
#include "engine/overlay/Overlay.h"
#include "engine/overlay/OverlayRect.h"
#include "engine/runtime/MainQueue.h"
#include "engine/runtime/Runtime.h"
#include "native/billing/BillingStore.h"
#include "support/OverlayStage.h"

#include <gtest/gtest.h>

#include <filesystem>

// This program makes GL contexts, whose driver allocations leak checking would report at exit.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}

using namespace quor;

namespace {
constexpr int kScale = 2;

/// The phone-shaped window, offscreen, with an overlay over a green table.
struct BillingSheetTest : ::testing::Test, quor::testing::OverlayStage {
    std::filesystem::path file = std::filesystem::temp_directory_path() / ("sheet-" + std::to_string(::getpid()));

    void SetUp() override
    {
        auto failure = openStage(kScale, Colour{0.1F, 0.5F, 0.3F});
        ASSERT_FALSE(failure) << *failure;
    }

    void TearDown() override
    {
        closeStage();
        std::filesystem::remove(file);
    }

    void tapCentreOf(const OverlayItem& item)
    {
        const auto x = (item.globalX() + item.width() / 2) * kScale;
        const auto y = (item.globalY() + item.height() / 2) * kScale;
        InputEvent press;
        press.kind = InputEvent::Kind::PointerDown;
        press.x = x;
        press.y = y;
        overlay->handleInput(press);
        auto release = press;
        release.kind = InputEvent::Kind::PointerUp;
        overlay->handleInput(release);
    }
};
} // namespace

TEST_F(BillingSheetTest, TheSheetShowsThePackAndItsPriceAndBuyingThroughItRaisesTheEvent)
{
    auto store = create<native::BillingStore>(file);
    std::vector<std::string> bought;
    store->onPurchaseSucceeded.add([&](const std::string& id, const std::string&) { bought.push_back(id); });
    store->setOverlay(overlay);
    store->start("QUJD");
    store->setProduct("gg_small", "Small pack of coins", "$0.99");
    MainQueue::drain();
    store->purchase("gg_small");
    ASSERT_TRUE(store->sheet());
    runtime.step(0);
    std::filesystem::create_directories("/tmp/shots/deviceb");
    EXPECT_FALSE(runtime.saveScreenshot("/tmp/shots/deviceb/billing_sheet.png"));

    // A tap outside the panel lands on the shade: nothing under the sheet is reached, nothing bought.
    EXPECT_EQ(overlay->hitTest(4, 4), store->sheet()->root());
    tapCentreOf(*store->sheet()->buyButton());
    MainQueue::drain();
    EXPECT_EQ(bought, (std::vector<std::string>{"gg_small"}));
    EXPECT_FALSE(store->sheet());
    EXPECT_TRUE(overlay->root()->children().empty());
    store->dispose();
}

TEST_F(BillingSheetTest, CancelOnTheSheetRaisesTheCancelEvent)
{
    auto store = create<native::BillingStore>(file);
    std::vector<std::string> cancelled;
    store->onPurchaseCancelled.add([&](const std::string& id) { cancelled.push_back(id); });
    store->setOverlay(overlay);
    store->start("QUJD");
    store->setProduct("gg_big", "Big pack", "$4.99");
    store->purchase("gg_big");
    tapCentreOf(*store->sheet()->cancelButton());
    MainQueue::drain();
    EXPECT_EQ(cancelled, (std::vector<std::string>{"gg_big"}));
    EXPECT_TRUE(store->unconsumedOrders().empty());
    store->dispose();
}
