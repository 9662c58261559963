/*
 * Checks that the invite frame, once drawn on the view root, keeps its picture container as the
 * bottom child and passes a new tilt on to it.
 */
#include "solitaire/view/gamecontrols/ControlsScene.h"

#include "engine/display/Sprite.h"
#include "solitaire/view/game/table/InviteImage.h"

#include <numbers>

namespace quor::solitaire::testing {
namespace {

using InviteImageScene = ControlsScene;

TEST_F(InviteImageScene, TheFrameKeepsThePictureUnderItsSlotsAndTiltsItAtEveryDraw)
{
    auto frame = create<InviteImage>();
    ASSERT_TRUE(frame->record());
    frame->imageContainer->addChild(create<display::Sprite>());
    view->addChild(frame);
    runSeconds(kSettleSeconds);
    EXPECT_EQ(frame->getChildIndex(frame->imageContainer.get()), 0);

    frame->imageRotation = std::numbers::pi / 8;
    // Setting imageRotation is followed by a request to redraw, and the container's rotation is
    // read after the frames have run.
    frame->invalidate();
    runSeconds(kSettleSeconds);
    EXPECT_DOUBLE_EQ(frame->imageContainer->rotation(), std::numbers::pi / 8);
    frame->dispose();
}

} // namespace
} // namespace quor::solitaire::testing
