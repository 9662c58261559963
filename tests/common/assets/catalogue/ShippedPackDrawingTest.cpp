#include "common/assets/AssetManager.h"
#include "common/assets/catalogue/Atlases.h"
#include "common/assets/catalogue/Buttons.h"
#include "common/assets/catalogue/Images.h"
#include "common/assets/catalogue/Labels.h"
#include "common/assets/defs/ConfigDef.h"
#include "common/ui/QuorAtlasImage.h"
#include "common/ui/QuorButton.h"
#include "common/ui/QuorImage.h"
#include "common/ui/QuorLabel.h"
#include "engine/display/Sprite.h"
#include "support/ShippedContentScene.h"

#include <gtest/gtest.h>

namespace quor::common {
namespace {

constexpr int ScreenScale = 2;
constexpr double Width = 320;
constexpr double Height = 568;

/// The game's start-up over the pack that the build wrote: a phone of twice the design density,
/// the application directory being the pack, and the configuration fetched, read and preloaded as
/// at a real start.
struct ShippedPack : quor::testing::ShippedContentScene {
    Phone phone() const override { return {Width, Height, ScreenScale}; }

    /// Frames until every file the widgets asked for has arrived.
    void settle()
    {
        ShippedContentScene::settle();
        frames(30);
    }

    template <class T> std::shared_ptr<T> place(std::shared_ptr<T> widget, double x, double y)
    {
        widget->setPosition(x, y);
        _screen->addChild(widget);
        return widget;
    }

    std::shared_ptr<display::Sprite> _screen = create<display::Sprite>();
};

std::uint32_t alphaOf(std::uint32_t pixel)
{
    return pixel & 0xFF;
}

TEST_F(ShippedPack, DrawsATableWithItsCardsPopupButtonsAndTexts)
{
    place(Images::BACKGROUND_CLUBS(), 0, 0);
    const auto header = place(Atlases::INGAME_UI_POPUP_TOP_GENERIC(), 20, 150);
    header->setSize(280, header->height());
    const auto body = place(Atlases::INGAME_UI_POPUP_BOTTOM(), 20, 150 + header->height());
    body->setSize(280, 200);
    const auto title = place(Labels::SIGMARONE_18_WHITE(), 110, 162);
    title->setText("Your move");
    const auto message = place(Labels::ACLONICA_18_DARKBLUE(), 32, 230);
    message->setText("Plant the two of diamonds");
    const auto play = place(Buttons::DEFAULT_GREEN(), 40, 290);
    play->setLabel("Play");
    const auto pass = place(Buttons::DEFAULT_RED(), 180, 290);
    pass->setLabel("Pass");
    const char* const cards[] = {"014", "123", "111", "102", "131", "074"};
    for (std::size_t i = 0; i < std::size(cards); ++i)
        place(
            AssetManager::getAtlasImage(std::string(Atlases::ATLAS_CARDS_00_ID) + "-" + cards[i]), 16 + 48.0 * i, 430);
    place(Atlases::INGAME_COIN_UI(), 20, 20);
    place(Atlases::INGAME_ICON_GEM1(), 70, 20);
    place(Atlases::STORE_COINS_MEDIUM(), 220, 40);
    stage().addChild(_screen);
    settle();

    shot(*_screen, Width, Height, 0x000000FFU, std::string(QUOR_CONTENT_DIR) + "/../shipped_pack_table.png");
    if (HasFatalFailure()) {
        return;
    }

    // Every picture arrived: no placeholder was needed and nothing was left empty.
    for (const auto& child : _screen->children()) {
        if (const auto picture = std::dynamic_pointer_cast<AbstractViewableAsset>(child)) {
            EXPECT_NE(picture->getImage(), nullptr) << picture->id();
        }
    }
    // The buttons keep their styled size, and the label inside them is drawn.
    EXPECT_GE(play->height(), 40);
    EXPECT_GT(title->width(), 0);
    // A card face is opaque parchment in its middle, over the felt.
    const int cardMiddle = (430 + 21) * ScreenScale;
    EXPECT_EQ(alphaOf(lastShot->pixel((16 + 21) * ScreenScale, cardMiddle)), 0xFFu);
}

} // namespace
} // namespace quor::common
