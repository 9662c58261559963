/*
 * Checks which picture set AssetEmbeds chooses and what the bitmaps of a set look like. The
 * fixture's device() sets the system, the interface scale and, if asked, a debugger runtime, which
 * forDevice() then goes by; forScale() is given the scale directly. Expected sizes are the design
 * sizes multiplied by the scale of the set.
 */
#include "common/assets/catalogue/AssetEmbeds.h"

#include "common/assets/defs/DeviceFixture.h"
#include "core/platform/CacheContent.h"
#include "engine/display/Bitmap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <string_view>

namespace quor::common {
namespace {

const std::string SPLASH(AssetEmbeds::IMAGES_SPLASH3_PNG);
const std::string NOT_FOUND(AssetEmbeds::IMAGES_FILE_NOT_FOUND_PNG);
/// The splash fills the phone window, whose design size it is drawn at.
constexpr int SPLASH_WIDTH = 320;
constexpr int SPLASH_HEIGHT = 568;

class Embeds : public fixtures::DeviceFixture { };

TEST_F(Embeds, PickTheSetByInterfaceScaleAndTheLargestOnEveryAndroidPhone)
{
    struct Case {
        std::string_view os;
        double scale;
        double set;
    };
    // The set is the largest of 1, 1.5 and 2 that does not exceed the interface scale, so 1.49
    // falls to 1, 1.99 to 1.5, and 3 stops at 2. On "AND" the scale is ignored and the answer is
    // 2.
    const Case cases[] = {
        {"IOS", 1, 1},
        {"IOS", 1.49, 1},
        {"IOS", 1.5, 1.5},
        {"WIN", 1.99, 1.5},
        {"IOS", 2, 2},
        {"IOS", 3, 2},
        {"AND", 1, 2},
        {"AND", 1.5, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.os) + " at " + std::to_string(c.scale));
        device(c.os, c.scale);
        EXPECT_DOUBLE_EQ(AssetEmbeds::forDevice()->scale(), c.set);
    }
    EXPECT_DOUBLE_EQ(AssetEmbeds::forScale(1.49)->scale(), 1);
    // The class is checked as well, since the scale alone would not show which set was made.
    EXPECT_NE(std::dynamic_pointer_cast<AssetEmbeds_15x>(AssetEmbeds::forScale(1.5)), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<AssetEmbeds_2x>(AssetEmbeds::forScale(2)), nullptr);
}

TEST_F(Embeds, DrawEachPictureAtTheSetsScaleAsANewBitmapEveryTime)
{
    // The base class is itself the set of scale 1, so its picture serves as the measure for the
    // other sets.
    const auto small = AssetEmbeds().bitmap(NOT_FOUND);
    ASSERT_NE(small, nullptr);
    for (const double scale : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(scale);
        const auto set = AssetEmbeds::forScale(scale);
        EXPECT_TRUE(set->has(SPLASH));
        EXPECT_TRUE(set->has(NOT_FOUND));
        // Ids are matched whole, with their "_PNG" ending. The next line shows that an unknown id
        // gives an empty image instead of an error.
        EXPECT_FALSE(set->has("IMAGES_SPLASH3"));
        EXPECT_TRUE(set->make("IMAGES_SPLASH2_PNG").empty());

        const auto first = set->make(SPLASH);
        const auto second = set->make(SPLASH);
        ASSERT_NE(first.bitmap(), nullptr);
        ASSERT_NE(second.bitmap(), nullptr);
        EXPECT_NE(first.bitmap(), second.bitmap());
        // At scale 1.5 the splash is 480 by 852 pixels, at 2 it is 640 by 1136.
        EXPECT_EQ(first.bitmap()->width(), std::lround(SPLASH_WIDTH * scale));
        EXPECT_EQ(first.bitmap()->height(), std::lround(SPLASH_HEIGHT * scale));

        // Drawing on one bitmap leaves every later one as drawn.
        first.bitmap()->fill(0);
        // The second bitmap was drawn before the fill and the one made here after it; equal pixels
        // show that no drawn bitmap is shared. The point (160, 284) lies inside the picture at all
        // three scales.
        EXPECT_EQ(set->make(SPLASH).bitmap()->pixel(SPLASH_WIDTH / 2, SPLASH_HEIGHT / 2),
            second.bitmap()->pixel(SPLASH_WIDTH / 2, SPLASH_HEIGHT / 2));

        const auto notFound = set->bitmap(NOT_FOUND);
        ASSERT_NE(notFound, nullptr);
        EXPECT_EQ(notFound->width(), std::lround(small->width() * scale));
    }
}

TEST_F(Embeds, ShowAMissingPictureAsBlankOutsideADebuggerRuntime)
{
    device("IOS", 2);
    const auto blank = AssetEmbeds::forDevice()->fileNotFoundImage().bitmap();
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->width(), AssetEmbeds::BLANK_SIDE);
    EXPECT_EQ(blank->height(), AssetEmbeds::BLANK_SIDE);
    for (int y = 0; y < AssetEmbeds::BLANK_SIDE; ++y) {
        for (int x = 0; x < AssetEmbeds::BLANK_SIDE; ++x)
            EXPECT_EQ(blank->pixel(x, y), 0u);
    }

    device("IOS", 2, true);
    const auto shown = AssetEmbeds::forDevice()->fileNotFoundImage().bitmap();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->width(), AssetEmbeds_2x().bitmap(NOT_FOUND)->width());
    // Makes sure that the real picture cannot be mistaken for the blank square by its size.
    EXPECT_GT(shown->width(), AssetEmbeds::BLANK_SIDE);
}

} // namespace
} // namespace quor::common
