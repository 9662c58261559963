/*
 * Renders a short text through the real engine and inspects the pixels that come back. A font is
 * rasterised from a system face, uploaded and given to a BitmapText on the stage; after one render
 * the frame is read and compared with the size the text reports. The checks work by region and
 * colour, not by exact glyph shapes, so they tolerate differences in rasterising.
 */
#include "engine/text/BitmapText.h"
#include "engine/display/Engine2D.h"
#include "engine/text/FontMaker.h"
#include "support/GlContext.h"

#include <gtest/gtest.h>

using namespace quor;

namespace {

// The test depends on this face being installed at this path.
const std::filesystem::path Face = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

/// Counts the pixels of a frame region that are not the black background.
int litPixels(const display::Bitmap& frame, const display::Rectangle& region)
{
    int lit = 0;
    // The casts drop fractions at both ends, so a region from 4.5 to 9.5 covers pixels 4 to 8.
    for (int y = static_cast<int>(region.y); y < static_cast<int>(region.bottom()); ++y) {
        for (int x = static_cast<int>(region.x); x < static_cast<int>(region.right()); ++x) {
            // The mask leaves out the low byte, which holds alpha. Opaque black therefore counts
            // as unlit.
            lit += (frame.pixel(x, y) & 0xFFFFFF00u) != 0 ? 1 : 0;
        }
    }
    return lit;
}

} // namespace

TEST(BitmapText, DrawsItsGlyphsInTheFormatsColourWhereTheLayoutPutsThem)
{
    auto* context = quor::testing::GlContext::get();
    // A missing context fails the test instead of skipping it, so a machine without GL cannot
    // report success.
    if (context == nullptr) {
        GTEST_FAIL() << "no GL context: " << quor::testing::GlContext::error();
    }
    display::Engine2D::Options options;
    // The stage takes the size of the context, because the checks below use stage coordinates
    // directly as frame pixels.
    options.stageWidth = context->width();
    options.stageHeight = context->height();
    auto engine = create<display::Engine2D>(options);
    engine->contextCreated(context->width(), context->height());
    engine->start();

    FontMakerOptions fontOptions;
    fontOptions.pixelSize = 16;
    const auto made = FontMaker::make(Face, fontOptions);
    TextFormat format;
    format.color = 0xFF0000;
    auto text = create<BitmapText>(FontMaker::upload(made), "HH", format);
    text->setPosition(4, 4);
    engine->stage()->addChild(text);
    engine->render();
    const auto frame = engine->readFrame();
    ASSERT_NE(frame, nullptr);

    const double width = text->textWidth();
    // Guards the region checks: with a width near zero the inside region would be empty and the
    // outside ones would say little.
    ASSERT_GT(width, 10);
    const display::Rectangle inside{4, 4, width, text->textHeight()};
    EXPECT_GT(litPixels(*frame, inside), 20);
    // Looks at the strip to the right of the text, up to 64; the next check takes the strip below.
    // Two pixels of margin allow for soft glyph edges.
    EXPECT_EQ(litPixels(*frame, {4 + width + 2, 0, 64 - (4 + width + 2), 64}), 0);
    EXPECT_EQ(litPixels(*frame, {0, 4 + text->textHeight() + 2, 64, 64 - (4 + text->textHeight() + 2)}), 0);
    for (int y = 0; y < frame->height(); ++y) {
        for (int x = 0; x < frame->width(); ++x) {
            const auto pixel = frame->pixel(x, y);
            // Green and blue must be zero everywhere, even on partly covered edge pixels, since
            // red blended over black stays red.
            ASSERT_EQ(pixel & 0x00FFFF00u, 0u) << "only red shows, at " << x << "," << y;
        }
    }
    engine->dispose();
    Graveyard::release();
}
