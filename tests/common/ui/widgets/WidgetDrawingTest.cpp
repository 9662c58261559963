/*
 * Draws a button, a label and two atlas pictures into one bitmap and checks the result by its
 * pixels. The atlas is painted here in flat colours, so an exact colour tells which part of which
 * region landed at a point. Text has soft edges, so it is found by the bounding box of pixels
 * close to its colour instead. The widgets take their records from the test's configuration and
 * have to be on the stage for a frame before they are drawn.
 */
#include "common/assets/defs/ButtonDef.h"
#include "common/ui/QuorAtlasImage.h"
#include "common/ui/QuorButton.h"
#include "common/ui/QuorLabel.h"
#include "engine/display/Sprite.h"

#include "WidgetScene.h"

#include <algorithm>

namespace quor::common {
namespace {

// Colours are 0xRRGGBBAA. All are opaque, so their premultiplied and plain forms are the same.
constexpr std::uint32_t Blue = 0x0000FFFF;
constexpr std::uint32_t Green = 0x00FF00FF;
constexpr std::uint32_t Grey = 0x303030FF;
constexpr std::uint32_t Red = 0xFF0000FF;
constexpr std::uint32_t Black = 0x000000FF;
constexpr int Corner = 8;
// Three bands of 8 pixels: corner, middle, corner.
constexpr int PanelSide = 24;

/// A panel picture of 8-pixel blue corners, green edges and a grey centre, and a red star.
std::shared_ptr<display::Bitmap> atlasPicture()
{
    auto picture = std::make_shared<display::Bitmap>(64, 64, 0);
    for (int y = 0; y < PanelSide; ++y) {
        for (int x = 0; x < PanelSide; ++x) {
            // Columns 0 to 7 and 16 to 23 count as edge, and rows likewise. So (4, 4) is blue,
            // (12, 4) is green and (12, 12) is grey.
            const bool acrossEdge = x < Corner || x >= PanelSide - Corner;
            const bool downEdge = y < Corner || y >= PanelSide - Corner;
            picture->setPixel(x, y, acrossEdge && downEdge ? Blue : (acrossEdge || downEdge ? Green : Grey));
        }
    }
    // Has to match the "star" region that the test declares: 8 by 8 at x 32.
    for (int y = 0; y < Corner; ++y) {
        for (int x = 32; x < 32 + Corner; ++x) {
            picture->setPixel(x, y, Red);
        }
    }
    return picture;
}

// Blue, green and grey of the panel all fail this, so on the button only the caption passes.
bool whitish(std::uint32_t pixel)
{
    return (pixel >> 24) > 0xC0 && ((pixel >> 16) & 0xFF) > 0xC0 && ((pixel >> 8) & 0xFF) > 0xC0;
}

bool yellowish(std::uint32_t pixel)
{
    return (pixel >> 24) > 0xC0 && ((pixel >> 16) & 0xFF) > 0xC0 && ((pixel >> 8) & 0xFF) < 0x40;
}

// Edges are inclusive. The box starts inside out, so the first pixel found sets all four sides
// through min and max, and a right side still at -1 means that nothing was found.
struct Box {
    int left = 1 << 20;
    int top = 1 << 20;
    int right = -1;
    int bottom = -1;
    bool empty() const { return right < 0; }
};

/// The bounding box of the pixels of a rectangle that pass the test.
template <class Test> Box inkOf(const display::Bitmap& frame, int x0, int y0, int width, int height, Test test)
{
    Box box;
    for (int y = y0; y < y0 + height; ++y) {
        for (int x = x0; x < x0 + width; ++x) {
            if (test(frame.pixel(x, y))) {
                // Pixels (15, 18) and then (12, 20) give left 12, top 18, right 15, bottom 20.
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
            }
        }
    }
    return box;
}

struct DrawingScene : testing::WidgetScene {
    static constexpr int Width = 320;
    static constexpr int Height = 180;
};

TEST_F(DrawingScene, ButtonsLabelsAndAtlasPicturesLookAsTheirRecordsSay)
{
    useConfig(atlasLists("wdraw", false, R"(<def id="wdraw-panel" scale9="8,8,8,8"/>)")
        + R"(<labels><def id="caption" size="16"/><def id="title" size="20" color="0xFFFF00"/></labels>)"
          R"(<buttons><def id="ok" atlas="wdraw" upSkin="panel" skinWidth="120" skinHeight="40"
                       defaultLabelId="caption"/></buttons>)");
    putAtlas("wdraw",
        R"(<SubTexture name="panel" x="0" y="0" width="24" height="24"/>)"
        R"(<SubTexture name="star" x="32" y="0" width="8" height="8"/>)",
        atlasPicture());

    const auto scene = create<display::Sprite>();
    const auto ok = create<QuorButton>(AssetManager::config()->buttons->getAs<ButtonDef>("ok"));
    ok->setLabel("OK");
    ok->setPosition(10, 10);
    const auto title = create<QuorLabel>(AssetManager::config()->labels->getAs<LabelDef>("title"));
    title->setText("Quorvane");
    title->setPosition(10, 60);
    const auto star = create<QuorAtlasImage>(AssetManager::config()->atlasimages->getAs<AtlasImageDef>("wdraw-star"));
    star->setPosition(150, 10);
    const auto panel = create<QuorAtlasImage>(AssetManager::config()->atlasimages->getAs<AtlasImageDef>("wdraw-panel"));
    panel->setSize(96, 48);
    panel->setPosition(10, 100);
    for (const auto& child : std::initializer_list<std::shared_ptr<display::DisplayObject>>{ok, title, star, panel}) {
        scene->addChild(child);
    }
    stage().addChild(scene);
    frame();

    // From here on this name hides the fixture's frame(), so the stage's frame has to run before
    // it. The black ground shows where nothing was drawn.
    display::Bitmap frame(Width, Height, Black);
    ASSERT_TRUE(engine->drawToBitmap(*scene, frame));
    EXPECT_FALSE(frame.savePng("/tmp/widgets_scene.png"));

    // The caption sits in the middle of the 120 by 40 button.
    EXPECT_EQ(ok->width(), 120);
    EXPECT_EQ(ok->height(), 40);
    const Box caption = inkOf(frame, 10, 10, 120, 40, whitish);
    ASSERT_FALSE(caption.empty());
    // The button covers x 10 to 129, so this compares the left margin with the right one. Ink from
    // 55 to 84 would leave 45 on both sides.
    EXPECT_NEAR(caption.left - 10, 10 + 120 - 1 - caption.right, 2);
    EXPECT_NEAR(caption.top - 10, 10 + 40 - 1 - caption.bottom, 4);
    EXPECT_EQ(frame.pixel(13, 13), Blue) << "the button's skin";

    // Rows 55 to 94 lie below the button, which ends at 49, and above the panel, which starts at
    // 100.
    const Box titleInk = inkOf(frame, 0, 55, Width, 40, yellowish);
    ASSERT_FALSE(titleInk.empty());
    EXPECT_GE(titleInk.left, 10);
    EXPECT_NEAR(titleInk.right - titleInk.left, title->width(), 4);

    // The star covers x 150 to 157, so 154 is inside it and 159 is just past it.
    EXPECT_EQ(frame.pixel(154, 14), Red);
    EXPECT_EQ(frame.pixel(159, 14), Black) << "the star is 8 points wide";

    // Corners of the stretched panel keep their 8 pixels; edges and centre stretch.
    const int left = 10;
    const int top = 100;
    EXPECT_EQ(frame.pixel(left + 4, top + 4), Blue);
    // This point tells nine-slice scaling from plain stretching. At four times the width a plain
    // corner would be 32 pixels wide and 16 high, and this pixel would be blue.
    EXPECT_EQ(frame.pixel(left + 20, top + 4), Green);
    EXPECT_EQ(frame.pixel(left + 96 - 5, top + 48 - 5), Blue);
    EXPECT_EQ(frame.pixel(left + 96 - 20, top + 48 - 5), Green);
    EXPECT_EQ(frame.pixel(left + 4, top + 24), Green);
    EXPECT_EQ(frame.pixel(left + 48, top + 24), Grey);
    EXPECT_EQ(frame.pixel(left + 96 + 2, top + 24), Black);
}

} // namespace
} // namespace quor::common
