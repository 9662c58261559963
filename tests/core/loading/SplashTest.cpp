/*
 * Follows the loading splash through a run of progress updates and checks how an emergency notice
 * answers taps. The tests dispatch onTap on the notice's backdrop themselves and read the parent's
 * list of children to see whether the notice is still up.
 */
#include "core/loading/EmergencyPopup.h"
#include "core/loading/LoadingAnimSplash.h"
#include "core/utils/AppUtil.h"
#include "engine/overlay/OverlayItem.h"

#include <gtest/gtest.h>

namespace quor::core {
namespace {

/// A phone of the design size, so that one point is one pixel.
class Splash : public ::testing::Test {
protected:
    void SetUp() override { AppUtil::init({640, 1136, 640, 1136}, 320, 568); }
};

TEST_F(Splash, ProgressBarShowsWholePercentagesAndNeverMovesBack)
{
    auto splash = create<LoadingAnimSplash>(0.8);
    EXPECT_EQ(splash->text(), "0%");

    struct Step {
        double percent;
        const char* text;
        double bar;
    };
    // The rows run in order on one splash, so each depends on those before it. The bar is 150
    // times the exact fraction, 0.005 giving 0.75, but it moves only when the whole percentage
    // grows: 0.504 still rounds to 50, so the bar stays at 75 and does not go to 75.6.
    const Step steps[] = {
        {0.004, "0%", 0},    // rounds to the 0 already shown
        {0.005, "1%", 0.75}, // the first whole percent
        {0.5, "50%", 75},    //
        {0.3, "50%", 75},    // back: nothing moves
        {0.504, "50%", 75},  // the same whole percent
        {1.0, "100%", 150},  //
    };
    for (const auto& step : steps) {
        splash->update(step.percent);
        EXPECT_EQ(splash->text(), step.text) << step.percent;
        EXPECT_DOUBLE_EQ(splash->barWidth(), step.bar) << step.percent;
    }
}

TEST_F(Splash, EmergencyNoticeADismissableNoticeCallsBackOnceHoweverOftenTapped)
{
    auto parent = create<OverlayItem>();
    int calls = 0;
    auto notice = create<EmergencyPopup>(
        parent, "There is a new version of the game, please update !", true, [&calls] { ++calls; });
    ASSERT_EQ(parent->children().size(), 1u);

    // Held in a variable, because the first tap takes the notice off its parent and the second
    // still needs the backdrop.
    auto backdrop = notice->children().front();
    backdrop->onTap.dispatch();
    backdrop->onTap.dispatch();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(parent->children().empty());
}

TEST_F(Splash, EmergencyNoticeWithoutACallbackItGoesOnATapAndANonDismissableOneStays)
{
    auto parent = create<OverlayItem>();
    auto quiet = create<EmergencyPopup>(parent, "Gone on a tap");
    quiet->children().front()->onTap.dispatch();
    EXPECT_TRUE(parent->children().empty());

    int calls = 0;
    // The parent is empty again by now, so the one child counted below is this notice.
    auto stuck = create<EmergencyPopup>(parent, "Stays", false, [&calls] { ++calls; });
    stuck->children().front()->onTap.dispatch();
    EXPECT_EQ(parent->children().size(), 1u);
    EXPECT_EQ(calls, 0);
}

} // namespace
} // namespace quor::core
