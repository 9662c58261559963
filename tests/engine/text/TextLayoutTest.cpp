/*
 * Checks how text is broken into lines, aligned, scaled and turned into glyph quads, without
 * drawing anything. TextLayout::layout takes a font, a format and a box, and returns lines as byte
 * ranges of the source text together with positioned glyphs. The fixture font has round metrics
 * (advance 10, line height 20, picture offset 1 and 3), so the expected numbers can be worked out
 * by hand.
 */
#include "engine/text/TextLayout.h"

#include "TestFont.h"

#include <gtest/gtest.h>

using namespace quor;

namespace {

std::vector<std::string> lineTexts(const LaidOutText& laidOut, const std::string& text)
{
    std::vector<std::string> out;
    for (const auto& line : laidOut.lines) {
        // A line is a half-open byte range, so the end minus the beginning is its length. Cutting
        // the source with it shows which spaces were left out at a break.
        out.push_back(text.substr(line.begin, line.end - line.begin));
    }
    return out;
}

std::vector<float> lineXs(const LaidOutText& laidOut)
{
    std::vector<float> out;
    for (const auto& line : laidOut.lines) {
        out.push_back(line.x);
    }
    return out;
}

} // namespace

TEST(TextLayout, BreaksAtSpacesAndAlignsEachLineInTheBox)
{
    struct Case {
        const char* name;
        std::string text;
        float width;
        HAlign align;
        // Spaces at a break or at the end of a line belong to no line. A word too long for the box
        // starts on a fresh line and is split by characters: at width 40, "cdefgh" becomes "cdef"
        // and "gh".
        std::vector<std::string> lines;
        // The left edge of each line in the box. Centred in 100, "hello" is 50 wide and starts at
        // (100 - 50) / 2 = 25, while an empty line starts at 50. Trailing spaces do not count, so
        // "ab" set right starts at 80.
        std::vector<float> xs;
    };
    // Each character is 10 wide in the test font.
    const Case cases[] = {
        {"one line", "hello", 100, HAlign::Left, {"hello"}, {0}},
        {"centred", "hello", 100, HAlign::Center, {"hello"}, {25}},
        {"right", "hello", 100, HAlign::Right, {"hello"}, {50}},
        {"wraps at the space", "hello world", 80, HAlign::Left, {"hello", "world"}, {0, 0}},
        {"exact fit stays", "ab cd", 50, HAlign::Left, {"ab cd"}, {0}},
        {"spaces at a break go", "ab   cd", 40, HAlign::Right, {"ab", "cd"}, {20, 20}},
        {"long word by characters", "abcdefghij", 40, HAlign::Left, {"abcd", "efgh", "ij"}, {0, 0, 0}},
        {"long word after a short one", "ab cdefgh", 40, HAlign::Left, {"ab", "cdef", "gh"}, {0, 0, 0}},
        {"newlines kept", "a\n\nb", 100, HAlign::Center, {"a", "", "b"}, {45, 50, 45}},
        {"trailing spaces take no room", "ab  \ncd ", 100, HAlign::Right, {"ab", "cd"}, {80, 80}},
        {"accents are characters", "\xC3\xA9t\xC3\xA9 \xC3\xA9t\xC3\xA9", 40, HAlign::Left,
            {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"}, {0, 0}},
    };
    const auto font = fixtures::monospacedFont();
    for (const auto& c : cases) {
        TextFormat format;
        format.wordWrap = true;
        format.align = c.align;
        const auto laidOut = TextLayout::layout(*font, c.text, format, c.width);
        EXPECT_EQ(lineTexts(laidOut, c.text), c.lines) << c.name;
        // Exact float comparison works here because the expected positions are whole numbers.
        EXPECT_EQ(lineXs(laidOut), c.xs) << c.name;
    }
}

TEST(TextLayout, PlacesGlyphQuadsByOffsetsLinesAndVerticalAlignment)
{
    const auto font = fixtures::monospacedFont();
    TextFormat format;
    format.wordWrap = true;
    format.leading = 4;
    format.verticalAlign = VAlign::Bottom;
    const auto laidOut = TextLayout::layout(*font, "ab cd", format, 20, 100);
    // Five characters give four quads: the box is 20 wide, so the text breaks at the space, which
    // draws nothing.
    ASSERT_EQ(laidOut.glyphs.size(), 4u);
    // Two lines of 20 with 4 between: 44 high, standing on the bottom of a box 100 high.
    EXPECT_FLOAT_EQ(laidOut.height, 44);
    const auto& c = laidOut.glyphs[2];
    EXPECT_EQ(c.glyph.id, U'c');
    EXPECT_FLOAT_EQ(c.x, 1);
    // The block's top is 100 - 44 = 56, the second line lies 20 + 4 lower, and the glyph's own
    // offset adds 3, which makes 83.
    EXPECT_FLOAT_EQ(c.y, 56 + 24 + 3);
    EXPECT_FLOAT_EQ(c.width, 8);
    EXPECT_FLOAT_EQ(c.height, 12);

    format.verticalAlign = VAlign::Middle;
    // In the middle, the spare 56 is halved, so the first line starts at 28.
    EXPECT_FLOAT_EQ(TextLayout::layout(*font, "ab cd", format, 20, 100).glyphs[0].y, 28 + 3);
}

TEST(TextLayout, ScalesSpacingKerningAndMissingGlyphs)
{
    auto font = fixtures::monospacedFont();
    font->addKerning(U'A', U'V', -2);
    TextFormat format;
    format.size = 32;
    format.letterSpacing = 3;
    // At twice the font's size: 20 per character, kerning -4, and 3 between characters.
    EXPECT_FLOAT_EQ(TextLayout::measure(*font, "AV", format), 20 - 4 + 20 + 3);
    // Carets stand at the start, after "A" and after "V". Kerning and spacing count from the
    // second letter on, so the middle caret is at 20 and the last at 20 - 4 + 3 + 20 = 39. Kerning
    // scales with the size; letter spacing does not.
    EXPECT_EQ(TextLayout::caretPositions(*font, "AV", format), (std::vector<float>{0, 20, 39}));

    format = {};
    // The literal is split because a hex escape takes as many hex digits as follow, and "b" is
    // one.
    const auto withoutFallback = TextLayout::layout(*font,
        "a\xE2\x9C\x93"
        "b",
        format);
    ASSERT_EQ(withoutFallback.glyphs.size(), 2u);
    // The missing character takes no room either: two advances of 10 remain.
    EXPECT_FLOAT_EQ(withoutFallback.width, 20);
    font->setFallback(U'?');
    const auto withFallback = TextLayout::layout(*font,
        "a\xE2\x9C\x93"
        "b",
        format);
    ASSERT_EQ(withFallback.glyphs.size(), 3u);
    EXPECT_EQ(withFallback.glyphs[1].glyph.id, U'?');
}

TEST(TextLayout, AutoScaleShrinksTheTextUntilItFitsTheBox)
{
    const auto font = fixtures::monospacedFont();
    TextFormat format;
    format.autoScale = true;
    const auto single = TextLayout::layout(*font, "abcdefghij", format, 50, 30);
    EXPECT_LE(single.width, 50);
    // Ten characters are 100 wide and the box is 50, so the scale is about one half. The tolerance
    // leaves room for a search that stops close to the limit.
    EXPECT_NEAR(single.scale, 0.5, 0.03);

    format.wordWrap = true;
    // Each word is exactly 40 wide at full size, so the width would do, but four lines of 20 are
    // twice the height allowed.
    const auto wrapped = TextLayout::layout(*font, "aaaa bbbb cccc dddd", format, 40, 40);
    EXPECT_LE(wrapped.height, 40);
    EXPECT_LE(wrapped.width, 40);
    EXPECT_LT(wrapped.scale, 1);

    const auto fitting = TextLayout::layout(*font, "ab", format, 100, 100);
    // Text that already fits keeps its size; scaling never enlarges it here.
    EXPECT_FLOAT_EQ(fitting.scale, 1);
}
