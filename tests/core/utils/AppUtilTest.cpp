/*
 * Checks how AppUtil turns a screen size and a design size into one scale and a set of sizes, and
 * how DeviceUtil reads the system name. Both keep their state in statics, and the platform decides
 * which of the two stage sizes AppUtil uses. Each fixture test therefore starts from a phone and a
 * reset AppUtil.
 */
#include "core/utils/AppUtil.h"
#include "core/logging/DebugTrace.h"
#include "core/utils/DeviceUtil.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace quor::core {
namespace {

constexpr double designWidth = 320;
constexpr double designHeight = 480;

class AppUtilTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DeviceUtil::start("AND");
        AppUtil::reset();
    }
    void TearDown() override
    {
        DeviceUtil::start("AND");
        DeviceUtil::setDesktopRuntime(false);
        AppUtil::reset();
        // The sink set by the verbose test refers to a local vector, so it must not outlive that
        // test.
        DebugTrace::setSink({});
    }
};

TEST_F(AppUtilTest, ScalesTheDesignToFillTheShorterAxisOfTheScreen)
{
    struct Case {
        int width;
        int height;
        double scale;
        int fullWidth;
        int fullHeight;
        int trueWidth;
        int trueHeight;
    };
    // The smaller of the two ratios wins. For 480 by 800 they are 480 / 320 = 1.5 and 800 / 480 =
    // 1.67, so the scale is 1.5 and the full height 800 / 1.5 = 533. Sizes are cut, not rounded:
    // 1280 / 2.25 = 568.9 gives 568. The true size stays at the design's 320 by 480.
    const Case cases[] = {
        {480, 800, 1.5, 320, 533, 320, 480},
        {720, 1280, 2.25, 320, 568, 320, 480},
        {320, 480, 1, 320, 480, 320, 480},
        {1280, 720, 1.5, 853, 480, 320, 480},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(AppUtil::init({0, 0, c.width, c.height}, designWidth, designHeight));
        EXPECT_DOUBLE_EQ(AppUtil::scale(), c.scale) << c.width << "x" << c.height;
        EXPECT_EQ(AppUtil::fullSizeWidth(), c.fullWidth);
        EXPECT_EQ(AppUtil::fullSizeHeight(), c.fullHeight);
        EXPECT_EQ(AppUtil::trueSizeWidth(), c.trueWidth);
        EXPECT_EQ(AppUtil::trueSizeHeight(), c.trueHeight);
    }
}

TEST_F(AppUtilTest, BeforeInitTheScaleIsOneAndEverySizeThrows)
{
    EXPECT_FALSE(AppUtil::isInitialized());
    EXPECT_EQ(AppUtil::scale(), 1);
    // Returns the text of the error a size getter throws, or a fixed text when it throws nothing,
    // so a missing throw shows up as a plain mismatch.
    const auto message = [](int (*size)()) {
        try {
            size();
        } catch (const std::logic_error& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message(&AppUtil::fullSizeWidth), "Init ApplicationUtil before calling fullSizeWidth");
    EXPECT_EQ(message(&AppUtil::fullSizeHeight), "Init ApplicationUtil before calling fullSizeHeight");
    EXPECT_EQ(message(&AppUtil::trueSizeWidth), "Init ApplicationUtil before calling fullSizeWidth");
    EXPECT_EQ(message(&AppUtil::trueSizeHeight), "Init ApplicationUtil before calling fullSizeWidth");
}

TEST_F(AppUtilTest, TakesTheFullScreenOnAPhoneAndThePresentStageOnResizeOrElsewhere)
{
    // The present stage is 600 by 960 and the full screen 720 by 1280. The width decides in both
    // cases: 720 / 320 = 2.25 and 600 / 320 = 1.875.
    const StageSize stage{600, 960, 720, 1280};
    AppUtil::init(stage, designWidth, designHeight);
    EXPECT_DOUBLE_EQ(AppUtil::scale(), 2.25);
    AppUtil::init(stage, designWidth, designHeight, false, true);
    EXPECT_DOUBLE_EQ(AppUtil::scale(), 1.875);

    // Off the phone the present stage is used even without the resize flag.
    DeviceUtil::start("Linux 6.1");
    AppUtil::init(stage, designWidth, designHeight);
    EXPECT_DOUBLE_EQ(AppUtil::scale(), 1.875);
}

TEST_F(AppUtilTest, AVerboseInitLogsTheSizesAndASizeOfNothingKeepsTheLastScale)
{
    std::vector<std::string> lines;
    DebugTrace::setSink([&](const std::string& line) { lines.push_back(line); });
    AppUtil::init({0, 0, 720, 1280}, designWidth, designHeight, true);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].ends_with("[INFO] AppUtil::init orig: 720,1280 scale: 2.25 new: 320,568")) << lines[0];

    // The resize flag selects the present stage, which is 0 by 0 here, and the next call has a
    // design width of 0. Both are turned down and leave the scale of 2.25 in place.
    EXPECT_FALSE(AppUtil::init({0, 0, 720, 1280}, designWidth, designHeight, false, true));
    EXPECT_FALSE(AppUtil::init({0, 0, 720, 1280}, 0, designHeight));
    EXPECT_DOUBLE_EQ(AppUtil::scale(), 2.25);
    EXPECT_EQ(AppUtil::fullSizeHeight(), 568);
}

// Runs outside the fixture, so its last lines put the shared platform state back themselves.
TEST(DeviceUtil, TellsTheSystemFromTheRuntimeAndTheStoreOnlyWhenForced)
{
    DeviceUtil::start("AND 13,0,0");
    EXPECT_EQ(DeviceUtil::os(), "AND");
    EXPECT_TRUE(DeviceUtil::isMobile());
    EXPECT_FALSE(DeviceUtil::isWeb());

    // Forcing a platform changes what getPlatform reports but not the system that os reports. The
    // next start drops the forced value again.
    DeviceUtil::setAndForcePlatform(std::string(DeviceUtil::KINDLE));
    EXPECT_EQ(DeviceUtil::getPlatform(), "KIN");
    EXPECT_EQ(DeviceUtil::os(), "AND");

    DeviceUtil::start("WIN 32,0");
    EXPECT_EQ(DeviceUtil::getPlatform(), "WIN");
    EXPECT_FALSE(DeviceUtil::isMobile());
    EXPECT_TRUE(DeviceUtil::isWeb());
    DeviceUtil::setDesktopRuntime(true);
    EXPECT_FALSE(DeviceUtil::isWeb());

    DeviceUtil::setDesktopRuntime(false);
    DeviceUtil::start("AND");
}

} // namespace
} // namespace quor::core
