/*
 * Tests a bar whose fill is scaled by its completion, a badge whose background follows its text,
 * and a price tag. Slots are filled from the configuration during construction, so each test
 * installs its record before it creates the widget. Sizes that depend on layout are read after the
 * widget is on the stage and a frame has run.
 */
#include "common/ui/widgets/BlueBadge.h"
#include "common/ui/widgets/CoinValueButton.h"
#include "common/ui/widgets/CompletionBar.h"

#include "ComponentScene.h"

namespace quor::common {
namespace {

struct SmallWidgets : testing::ComponentScene {
    void useBar()
    {
        useWidgets(record(std::string(CompletionBar::QUALIFIED_NAME),
            widget("bgImage", names::QuorAtlasImage, picture("badge"))
                + widget("fgImage", names::QuorAtlasImage, picture("fill"))));
    }
};

TEST_F(SmallWidgets, ACompletionTooSmallToSeeIsShownAsASliver)
{
    useBar();
    const auto bar = create<CompletionBar>();
    ASSERT_TRUE(bar->fgImage);
    // Not a number until the first setCompletion, which tells an unset bar from one set to 0.
    EXPECT_TRUE(std::isnan(bar->completion()));
    // There is a floor of 0.04 but no ceiling: -1 becomes 0.04, while 1.5 stays 1.5 and stretches
    // the image beyond its own width.
    for (const auto& [given, shown] : {std::pair{0.0, 0.04}, {-1.0, 0.04}, {0.04, 0.04}, {0.5, 0.5}, {1.5, 1.5}}) {
        bar->setCompletion(given);
        EXPECT_EQ(bar->completion(), shown) << given;
        EXPECT_EQ(bar->fgImage->scaleX(), shown) << given;
    }
}

TEST_F(SmallWidgets, TheCompletionIsAPropertyByName)
{
    useBar();
    const auto bar = create<CompletionBar>();
    // Writing by name has to go through the same clamping as setCompletion, so 0 reads back as
    // 0.04.
    bar->fieldTable().set(*bar, "completion", serial::Value(0.0));
    EXPECT_EQ(bar->fieldTable().get(*bar, "completion").toNumber(), 0.04);
}

TEST_F(SmallWidgets, ABadgeGrowsWithItsTextButIsNeverNarrowerThanTwenty)
{
    useWidgets(record(std::string(BlueBadge::QUALIFIED_NAME),
        widget("bg", names::QuorAtlasImage, picture("badge"))
            + widget("label", names::QuorLabel, "plain", R"(x="4" verticalAlign="middle")")));
    const auto badge = create<BlueBadge>();
    stage().addChild(badge);
    badge->update("");
    frame();
    EXPECT_EQ(badge->bg->width(), BlueBadge::MIN_WIDTH);

    badge->update("1234567890");
    frame();
    const double textRight = badge->label->x() + badge->label->width();
    // Makes sure the text really passes the minimum; otherwise the next check could meet the floor
    // instead of the growth.
    EXPECT_GT(textRight, BlueBadge::MIN_WIDTH);
    EXPECT_EQ(badge->bg->width(), textRight + BlueBadge::TEXT_PAD);
    EXPECT_EQ(badge->width(), badge->bg->width()) << "sized to its children again";
}

TEST_F(SmallWidgets, TouchesPassThroughABadge)
{
    useWidgets(record(std::string(BlueBadge::QUALIFIED_NAME), widget("bg", names::QuorAtlasImage, picture("badge"))));
    const auto beneath = create<display::Quad>(100, 100);
    const auto badge = create<BlueBadge>();
    stage().addChild(beneath);
    stage().addChild(badge);
    frame();
    // The point lies inside both the quad and the badge, and the badge was added later and is on
    // top, so the quad is hit only if the badge lets touches through.
    EXPECT_EQ(stage().hitTest({5, 5}), beneath);
}

TEST_F(SmallWidgets, APriceTagShowsItsText)
{
    useWidgets(record(std::string(CoinValueButton::QUALIFIED_NAME),
        widget("bgImage", names::QuorAtlasImage, picture("badge")) + widget("header", names::QuorLabel, "plain")));
    const auto price = create<CoinValueButton>();
    price->setText("250");
    ASSERT_TRUE(price->header);
    EXPECT_EQ(price->header->text(), "250");
    EXPECT_FALSE(price->coinIcon) << "a slot the record does not fill stays empty";
}

} // namespace
} // namespace quor::common
