/*
 * Covers turning a TrueType face into a glyph atlas with a matching font table, and the cache in
 * front of that work. FontMaker::make returns the pixels and the font together, so glyph
 * rectangles are checked against the bitmap they point into. The cache is shared by the whole
 * process, so the test that counts its entries clears it before and after.
 */
#include "engine/text/FontMaker.h"

#include <gtest/gtest.h>

using namespace quor;

namespace {

// A face from the system's packages (fonts-dejavu-core), so that no font file lives in the repository.
const std::filesystem::path Face = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

bool isPowerOfTwo(int value)
{
    // A power of two has a single bit set, so subtracting one clears it: 8 & 7 is 0, but 12 & 11
    // is 8. Zero would pass the bit test and is excluded first.
    return value > 0 && (value & (value - 1)) == 0;
}

FontMakerOptions options(int size, GlyphChoice glyphs = {})
{
    FontMakerOptions out;
    out.pixelSize = size;
    out.glyphs = std::move(glyphs);
    return out;
}

} // namespace

TEST(FontMaker, RendersTheChosenGlyphsIntoAPremultipliedPowerOfTwoAtlas)
{
    GlyphChoice names;
    names.latin1 = true;
    const auto made = FontMaker::make(Face, options(20, names));
    EXPECT_TRUE(isPowerOfTwo(made.bitmap.width));
    EXPECT_TRUE(isPowerOfTwo(made.bitmap.height));
    // Four bytes per pixel. This has to hold before the loop below, which reads the alpha at i +
    // 3.
    ASSERT_EQ(made.bitmap.rgba.size(), static_cast<std::size_t>(made.bitmap.width * made.bitmap.height * 4));
    for (const char32_t c : {U'A', U'z', U'\u00E9', U'\u00FF', U' '}) {
        EXPECT_TRUE(made.font->has(c)) << static_cast<int>(c);
    }
    EXPECT_FALSE(made.font->has(U'\u2713'));
    EXPECT_FLOAT_EQ(made.font->size(), 20);
    EXPECT_GT(made.font->lineHeight(), 20);
    EXPECT_GT(made.font->baseline(), 0);

    const auto& a = *made.font->find(U'A');
    EXPECT_GT(a.width, 0);
    // The glyph's rectangle must end within the atlas, or drawing it would sample outside the
    // picture.
    EXPECT_LE(a.x + a.width, made.bitmap.width);
    EXPECT_LE(a.y + a.height, made.bitmap.height);
    int covered = 0;
    for (std::size_t i = 0; i < made.bitmap.rgba.size(); i += 4) {
        const auto alpha = made.bitmap.rgba[i + 3];
        // With premultiplied alpha a colour channel never exceeds the alpha of its pixel; straight
        // white would break this wherever an edge is partly covered.
        ASSERT_LE(made.bitmap.rgba[i], alpha);
        covered += alpha > 0 ? 1 : 0;
    }
    EXPECT_GT(covered, 0);
}

TEST(FontMaker, OutlineAndShadowWidenTheGlyphAndKeepItsAdvance)
{
    const auto plain = FontMaker::make(Face, options(24));
    auto decorated = options(24);
    decorated.outline = 2;
    decorated.shadowX = 2;
    decorated.shadowY = 2;
    const auto fancy = FontMaker::make(Face, decorated);
    const auto& before = *plain.font->find(U'H');
    const auto& after = *fancy.font->find(U'H');
    // The outline adds to both sides and the shadow to one, so the glyph grows by at least 2 * 2 +
    // 2 = 6 pixels in each direction.
    EXPECT_GE(after.width, before.width + 2 * decorated.outline + decorated.shadowX);
    EXPECT_GE(after.height, before.height + 2 * decorated.outline + decorated.shadowY);
    // The picture now begins further left, so its offset shrinks to keep the letter itself in
    // place. The advance stays equal, so decoration does not change how far apart letters stand.
    EXPECT_LT(after.xOffset, before.xOffset);
    EXPECT_FLOAT_EQ(after.xAdvance, before.xAdvance);
}

TEST(FontMaker, CachesByFaceSizeAndEveryGlyphFlag)
{
    // Entries left by earlier calls would spoil the count at the end.
    FontMaker::clearCache();
    GlyphChoice numerals;
    numerals.defaultSet = false;
    numerals.numerals = true;
    const auto digitsOnly = FontMaker::cached(Face, options(14, numerals));
    const auto full = FontMaker::cached(Face, options(14));
    // Compares the handles, not the contents: different options must give separate entries, and
    // equal options the very same one.
    EXPECT_NE(digitsOnly, full);
    EXPECT_FALSE(digitsOnly->font->has(U'A'));
    EXPECT_TRUE(full->font->has(U'A'));
    EXPECT_EQ(FontMaker::cached(Face, options(14, numerals)), digitsOnly);
    // Adds the default set to the numerals. The key has to take in each flag, because this choice
    // differs from the plain default by the numerals flag alone.
    numerals.defaultSet = true;
    const auto both = FontMaker::cached(Face, options(14, numerals));
    EXPECT_NE(both, full);
    EXPECT_TRUE(both->font->has(U'A'));
    // Four requests were made, but the repeated one was served from its existing entry.
    EXPECT_EQ(FontMaker::cacheSize(), 3u);
    FontMaker::clearCache();
}

TEST(FontMaker, RefusesBadFacesAndSizesWithAnError)
{
    EXPECT_THROW(FontMaker::make(std::vector<std::uint8_t>{}, options(12)), FontMakerError);
    // Bytes that are present but form no font, as opposed to the empty buffer above and the
    // unreadable path below.
    EXPECT_THROW(FontMaker::make(std::vector<std::uint8_t>(64, 0x5A), options(12)), FontMakerError);
    EXPECT_THROW(FontMaker::make(std::filesystem::path("/nonexistent/face.ttf"), options(12)), FontMakerError);
    EXPECT_THROW(FontMaker::make(Face, options(0)), FontMakerError);
    // One step past the largest size, so the limit itself is not what is being refused.
    EXPECT_THROW(FontMaker::make(Face, options(FontMaker::MaxPixelSize + 1)), FontMakerError);
    auto wild = options(12);
    wild.outline = 500;
    EXPECT_THROW(FontMaker::make(Face, wild), FontMakerError);
}
