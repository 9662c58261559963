/*
 * Drives the helper that shows and changes the places of a control's children, by sending key
 * events through the scene as a player's keyboard would. The fixture builds a popup of three named
 * children and an overlay layer for the helper's text. Tests read back the selected child, its
 * position and the text. The layer is static state, set before each test and cleared after it.
 */
#include "common/tool/PositionHelper.h"

#include "common/ui/components/ComponentScene.h"

namespace quor::common {
namespace {

struct Positioning : testing::ComponentScene {
    std::shared_ptr<display::Sprite> popup = create<display::Sprite>();
    std::shared_ptr<OverlayItem> layer = create<OverlayItem>();

    void SetUp() override
    {
        ComponentScene::SetUp();
        // The name skip_bg matches the word skip that helper() passes for exclusion, which leaves
        // title and close to select.
        for (const char* name : {"title", "skip_bg", "close"}) {
            auto child = create<display::Quad>(10, 10);
            child->setName(name);
            popup->addChild(child);
        }
        PositionHelper::setLayer(layer);
    }

    void TearDown() override
    {
        // Cleared first, so that the static layer does not outlast the scene it was made for.
        PositionHelper::setLayer(nullptr);
        ComponentScene::TearDown();
    }

    void key(std::uint32_t code, bool shift = false)
    {
        InputEvent event;
        event.kind = InputEvent::Kind::KeyDown;
        event.key = code;
        event.shift = shift;
        input(event);
    }

    std::shared_ptr<PositionHelper> helper()
    {
        // The setting must be on before the helper is made, and the popup joins the stage only
        // after that.
        core::DeviceUtil::setDesktopRuntime(true);
        auto made = create<PositionHelper>(popup, "skip");
        stage().addChild(popup);
        return made;
    }
};

TEST_F(Positioning, QShowsTheOverlayOnTheFirstChildAndTellsItsPlace)
{
    const auto positions = helper();
    EXPECT_EQ(layer->children().size(), 1u);
    EXPECT_FALSE(positions->shown());
    key('q');
    ASSERT_TRUE(positions->shown());
    EXPECT_EQ(positions->selected()->name(), "title");
    // For a child at 0 on a screen of 320 by 480, xLeft is 320 - x, xCenter is x - 160 and yCenter
    // is y - 240. The child's own size of 10 does not enter into it.
    EXPECT_EQ(positions->text(),
        "\nScreen Width: 320\nScreen Height: 480\nChild: title\nx: 0\nxLeft: 320\nxCenter: -160\ny: 0\nyBottom: 480"
        "\nyCenter: -240\n\nMove ARROWS + SHIFT, P,N to select Q to Quit");
    // The capital letter works as well as the small one.
    key('Q');
    EXPECT_FALSE(positions->shown());
}

TEST_F(Positioning, PAndNWalkTheChildrenRoundSkippingExcludedOnes)
{
    const auto positions = helper();
    key('q');
    // With two children to choose from, a step either way lands on the other one, going round the
    // end of the list or past skip_bg.
    key('p');
    EXPECT_EQ(positions->selected()->name(), "close");
    key('p');
    EXPECT_EQ(positions->selected()->name(), "title");
    key('n');
    EXPECT_EQ(positions->selected()->name(), "close");
}

TEST_F(Positioning, ArrowsMoveTheChildByAPointOrTenWithShift)
{
    const auto positions = helper();
    key('p');
    EXPECT_EQ(popup->getChildAt(0)->x(), 0) << "keys do nothing while hidden";
    key('q');
    // Ten to the right and one back give x = 9, and y grows downward, so Down gives 1. The text
    // then shows 320 - 9 = 311 and 9 - 160 = -151.
    key(Key::Right, true);
    key(Key::Down);
    key(Key::Left);
    const auto child = positions->selected();
    EXPECT_EQ(child->x(), 9);
    EXPECT_EQ(child->y(), 1);
    EXPECT_NE(positions->text().find("\nx: 9\nxLeft: 311\nxCenter: -151\ny: 1\n"), std::string::npos);
}

TEST_F(Positioning, ItLeavesTheLayerAndTheKeysWithTheControl)
{
    const auto positions = helper();
    // Taking the control off the stage is enough: the helper's item leaves the layer and the keys
    // go unheard, though the helper itself still exists.
    popup->removeFromParent();
    EXPECT_TRUE(layer->children().empty());
    key('q');
    EXPECT_FALSE(positions->shown());
    // Coming back to the stage connects the same helper again; it does not have to be made anew.
    stage().addChild(popup);
    key('q');
    EXPECT_TRUE(positions->shown());
}

TEST_F(Positioning, OnADeviceItDoesNothing)
{
    // Made directly, because helper() would turn the desktop setting on.
    const auto positions = create<PositionHelper>(popup);
    stage().addChild(popup);
    key('q');
    EXPECT_FALSE(positions->shown());
    EXPECT_TRUE(layer->children().empty());
}

} // namespace
} // namespace quor::common
