/*
 * Checks how text becomes positioned lines of glyphs, and the two steps before that: loading a
 * font and decoding UTF-8. Layouts are pure measurements against the default font, with no
 * drawing. Expected widths are taken from other layouts rather than fixed numbers, so they do not
 * depend on that font's exact metrics.
 */
#include "engine/overlay/OverlayTextLayout.h"
#include "engine/overlay/Font.h"

#include <gtest/gtest.h>

using namespace quor;

namespace {
// Returns null when loading fails, after recording the reason, so callers must check it before
// using the font.
std::shared_ptr<Font> dejaVu()
{
    std::string error;
    auto font = Font::load(Font::defaultPath(), error);
    EXPECT_TRUE(font) << error;
    return font;
}

std::size_t glyphCount(const OverlayTextLayout& layout)
{
    std::size_t count = 0;
    for (const auto& line : layout.lines) {
        count += line.glyphs.size();
    }
    return count;
}
} // namespace

TEST(OverlayTextLayout, WrapsAtTheLastBlankThatFitsAndInsideWordsTooLong)
{
    auto font = dejaVu();
    ASSERT_TRUE(font);
    // A maximum width of 0 means no wrapping, which gives the natural width of the first two
    // words.
    const double width = OverlayTextLayout::make(*font, "one two", 20, 0).width;

    // One unit of slack lets "one two" fit but leaves no room for "three".
    const auto words = OverlayTextLayout::make(*font, "one two three", 20, width + 1);
    ASSERT_EQ(words.lines.size(), 2u);
    EXPECT_NEAR(words.lines[0].width, width, 1e-9) << "the blank at the break does not count";
    EXPECT_DOUBLE_EQ(words.lines[1].glyphs.front().x, 0);

    // There is no blank to break at, so the breaks must fall between letters. All 26 glyphs have
    // to survive them.
    const auto longWord = OverlayTextLayout::make(*font, "abcdefghijklmnopqrstuvwxyz", 20, 60);
    EXPECT_GT(longWord.lines.size(), 3u);
    EXPECT_EQ(glyphCount(longWord), 26u) << "no character is lost at a break";
    for (const auto& line : longWord.lines) {
        EXPECT_LE(line.width, 60);
    }

    // No glyph fits in a width of 1, so each line must take at least one, or the layout would
    // never get through the text.
    const auto narrow = OverlayTextLayout::make(*font, "WWW", 20, 1);
    EXPECT_EQ(narrow.lines.size(), 3u) << "a glyph wider than the width still gets a line";
}

TEST(OverlayTextLayout, LineFeedsStartLinesAndTheHeightCountsEveryLine)
{
    auto font = dejaVu();
    ASSERT_TRUE(font);
    // Empty text still makes one line, so its height is that of a line rather than 0.
    const auto one = OverlayTextLayout::make(*font, "", 10, 0);
    ASSERT_EQ(one.lines.size(), 1u);
    EXPECT_GT(one.lineHeight, 0);
    // The carriage return and line feed together make one break and the second line feed another:
    // "a", an empty line, "b".
    const auto three = OverlayTextLayout::make(*font, "a\r\n\nb", 10, 0);
    EXPECT_EQ(three.lines.size(), 3u);
    EXPECT_DOUBLE_EQ(three.height, 3 * three.lineHeight);
    EXPECT_TRUE(three.lines[1].glyphs.empty());
}

TEST(OverlayTextLayout, ScalesWithTheFontSizeSoPointsMapToAnyPixelDensity)
{
    auto font = dejaVu();
    ASSERT_TRUE(font);
    const auto small = OverlayTextLayout::make(*font, "Quorvane AVA", 10, 0);
    const auto large = OverlayTextLayout::make(*font, "Quorvane AVA", 20, 0);
    // The tolerance is tiny, so glyph advances must not be rounded to whole pixels at either size.
    EXPECT_NEAR(large.width, 2 * small.width, 1e-9);
    EXPECT_NEAR(large.height, 2 * small.height, 1e-9);
}

TEST(Utf8, MalformedSequencesBecomeReplacementCharacters)
{
    // The malformed cases are a cut-off sequence, one broken by a normal character that must be
    // kept, an overlong form, a surrogate, a value above U+10FFFF and a byte that never occurs in
    // UTF-8. Each yields one replacement character, not one a byte. The last literal is split
    // because "b" would otherwise be read as another hex digit.
    const std::pair<std::string, std::u32string> cases[] = {
        {"a\xC3\xA9", U"a\u00E9"},
        {"\xF0\x9F\x82\xA1", U"\U0001F0A1"},
        {"\xC3", U"\uFFFD"},
        {"\xC3(", U"\uFFFD("},
        {"\xE0\x80\x80", U"\uFFFD"},
        {"\xED\xA0\x80", U"\uFFFD"},
        {"\xF4\x90\x80\x80", U"\uFFFD"},
        {"\xFF"
         "b",
            U"\uFFFDb"},
    };
    for (const auto& [bytes, characters] : cases) {
        EXPECT_EQ(decodeUtf8(bytes, 100), characters) << bytes;
    }
    // The second argument limits the number of characters decoded, so 1000 bytes give 10.
    EXPECT_EQ(decodeUtf8(std::string(1000, 'x'), 10).size(), 10u);
}

TEST(Font, AMissingFileIsAnErrorNotACrash)
{
    std::string error;
    EXPECT_FALSE(Font::load("/nonexistent/font.ttf", error));
    // The message must name the path, so that the reader can tell which font failed.
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
    // This path does not hold a font, so the load has to fail here as well.
    EXPECT_FALSE(Font::load("/etc/hostname", error));
}
