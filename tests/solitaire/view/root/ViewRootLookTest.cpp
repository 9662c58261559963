/*
 * Draws the view root with a popup showing and saves pictures of it, with and without the busy
 * overlay, for a person to compare with the design. Only the stacking of the layers is checked by
 * the test itself.
 */
#include "ViewRootScene.h"

#include "common/assets/loader/AssetLoader.h"
#include "engine/display/Bitmap.h"
#include "solitaire/model/PopupModel.h"

#include <filesystem>

namespace quor::solitaire::testing {
namespace {

constexpr double kSettleSeconds = 1;

/// The view root on phones of two heights, for a look against the design.
struct ViewRootLook : ViewRootScene, ::testing::WithParamInterface<int> {
    // phone() in the base reads this, so the stage gets the same height as the bitmap that shot()
    // draws into.
    int designHeight() const override { return GetParam(); }

    void waitForPictures()
    {
        ASSERT_TRUE(io::test::runUntil([this] {
            frame();
            // Both must be idle, since work can still be queued for the main thread after the
            // loader has finished.
            return !common::AssetManager::assetLoader().loading() && !MainQueue::pending();
        }));
    }

    void shot(const std::string& name)
    {
        display::Bitmap picture(320, GetParam(), 0x000000FFU);
        ASSERT_TRUE(engine->drawToBitmap(*view, picture));
        std::filesystem::create_directories("/tmp/shots/viewroot");
        EXPECT_FALSE(picture.savePng("/tmp/shots/viewroot/" + name + "_" + std::to_string(GetParam()) + ".png"));
    }
};

TEST_P(ViewRootLook, APopupUnderTheGreyedBusyOverlayAndAHighPopupOverIt)
{
    SolitaireView::gotoLogin();
    run(kSettleSeconds * 1000);
    SolitaireView::showPopup(
        std::make_shared<PopupModel>(std::string("Quorvane"), std::string("The server could not be reached."),
            std::vector<std::string>{"okay"}, std::vector<PopupModel::Callback>{nullptr}));
    waitForPictures();
    run(kSettleSeconds * 1000);
    shot("popup");
    view->loadingAnim()->start(true, true);
    waitForPictures();
    shot("popup_busy");
    // Adjacent indices, such as 3 and 4, put the high layer directly above the overlay.
    EXPECT_EQ(view->getChildIndex(view->loadingAnim().get()) + 1, view->getChildIndex(view->highLayer().get()));
}

INSTANTIATE_TEST_SUITE_P(Heights, ViewRootLook, ::testing::Values(480, 568));

} // namespace
} // namespace quor::solitaire::testing
