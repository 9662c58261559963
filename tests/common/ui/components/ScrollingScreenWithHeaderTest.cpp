/*
 * Puts the screen on the stage for one frame and checks the height left to the scroll container
 * and whether a header is made.
 */
#include "common/ui/ScrollingScreenWithHeader.h"

#include "ComponentScene.h"

namespace quor::common {
namespace {

using Screens = testing::ComponentScene;

TEST_F(Screens, TheScrollContainerFillsTheScreenLessTheHeadersRoom)
{
    const auto screen = create<ScrollingScreenWithHeader>();
    ASSERT_TRUE(screen->scrollContainer);
    screen->setSize(320, 480);
    stage().addChild(screen);
    frame();
    EXPECT_EQ(screen->scrollContainer->width(), 320);
    // 480 less 410 leaves 70 points for the header.
    EXPECT_EQ(screen->scrollContainer->height(), 410);
    ASSERT_TRUE(screen->header);
    EXPECT_EQ(screen->getChildIndex(screen->header.get()), 1) << "the header lies above the content";
}

TEST_F(Screens, AScreenThatTurnsTheHeaderOffBeforeItArrivesHasNone)
{
    const auto screen = create<ScrollingScreenWithHeader>();
    // Has to be set before the first frame on the stage, which is when the header would appear.
    screen->useHeader = false;
    stage().addChild(screen);
    frame();
    EXPECT_FALSE(screen->header);
    EXPECT_EQ(screen->numChildren(), 1);
}

} // namespace
} // namespace quor::common
