/*
 * Tests the UTF-8 helpers at two levels: code points, which encode and decode handle, and visible
 * characters, which may span several code points and are what length, cut and the boundary
 * functions count in. Offsets are bytes while indexes and lengths are characters, and offsetOf and
 * indexOf convert between them. Malformed input never fails but reads as replacement characters.
 */
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

using namespace quor;

namespace {
const std::string Acute = "\xC3\xA9";                                      // é, one code point
const std::string Decomposed = "e\xCC\x81";                                // e and a combining acute
const std::string Check = "\xE2\x9C\x93";                                  // ✓
const std::string Thumb = "\xF0\x9F\x91\x8D";                              // 👍
const std::string ThumbDark = Thumb + "\xF0\x9F\x8F\xBF";                  // with a skin tone
const std::string Couple = "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA9"; // two women joined
} // namespace

TEST(Utf8, CountsWhatThePlayerSeesAsOneCharacter)
{
    struct Case {
        std::string text;
        std::size_t length;
    };
    // Byte and character counts differ widely: the skin-toned thumb has 8 bytes and the joined
    // couple 11, yet each is one character, because modifiers, joiners and combining marks attach
    // to what comes before.
    const Case cases[] = {
        {"", 0},
        {"abc", 3},
        {Acute, 1},
        {Decomposed, 1},
        {Check, 1},
        {Thumb, 1},
        {ThumbDark, 1},
        {Couple, 1},
        {"a" + Acute + Check + Thumb + "z", 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8::length(c.text), c.length) << c.text;
    }
}

TEST(Utf8, StepsAndCutsOnCharacterBoundariesNeverInsideOne)
{
    const auto text = "a" + Decomposed + Check + ThumbDark + "z";
    std::vector<std::size_t> forward{0};
    // Walks until the end offset is reached, so nextBoundary must move forward on each call for
    // the loop to finish.
    while (forward.back() < text.size()) {
        forward.push_back(utf8::nextBoundary(text, forward.back()));
    }
    // Worked out in bytes, the boundaries are 0, 1, 4, 7, 15 and 16.
    const std::vector<std::size_t> expected{
        0, 1, 1 + Decomposed.size(), 1 + Decomposed.size() + Check.size(), text.size() - 1, text.size()};
    EXPECT_EQ(forward, expected);
    // Going backwards from each boundary must land on the one before it, so both directions agree
    // about where characters begin.
    for (std::size_t i = expected.size() - 1; i > 0; --i) {
        EXPECT_EQ(utf8::previousBoundary(text, expected[i]), expected[i - 1]);
    }
    // The start and count are in characters: two from index 1 are bytes 1 to 7. Without a count
    // the cut runs to the end.
    EXPECT_EQ(utf8::cut(text, 1, 2), Decomposed + Check);
    EXPECT_EQ(utf8::cut(text, 3), ThumbDark + "z");
    EXPECT_EQ(utf8::truncate(text, 2), "a" + Decomposed);
    // An index beyond the last character gives the end of the text, not an error.
    EXPECT_EQ(utf8::offsetOf(text, 99), text.size());
    EXPECT_EQ(utf8::indexOf(text, expected[3]), 3u);
}

TEST(Utf8, ReadsMalformedBytesAsReplacementCharactersOneByteEach)
{
    // A cut sequence, a byte that never starts one, a cut three-byte sequence and an encoded surrogate.
    const std::string broken = "a\xC3"
                               "b\xFF\xE2\x9C\xED\xA0\x80";
    const std::string replacement = "\xEF\xBF\xBD";
    std::string expected = "a" + replacement + "b";
    // Six bad bytes follow the "b": FF, E2, 9C, ED, A0 and 80. Each is replaced by itself, so the
    // cut sequence E2 9C gives two replacements and the surrogate three.
    for (int i = 0; i < 6; ++i) {
        expected += replacement;
    }
    EXPECT_EQ(utf8::length(broken), broken.size());
    EXPECT_EQ(utf8::encode(utf8::decodeAll(broken)), expected);
    // The broken lead byte at 1 is stepped over alone, so the valid "b" at 2 is not swallowed with
    // it.
    EXPECT_EQ(utf8::nextBoundary(broken, 1), 2u);
}

TEST(Utf8, EncodesWhatItDecodes)
{
    // Covers encodings of one to four bytes, and the last valid code point.
    for (const char32_t codePoint : {U'A', U'\u00E9', U'\u2713', U'\U0001F44D', char32_t{0x10FFFF}}) {
        const auto text = utf8::encode(codePoint);
        std::size_t offset = 0;
        EXPECT_EQ(utf8::decode(text, offset), codePoint);
        // decode moves the offset past what it read, so a full read ends at the text's size.
        EXPECT_EQ(offset, text.size());
    }
    // Surrogates and values beyond 0x10FFFF have no valid UTF-8 form, so the replacement character
    // is written instead.
    EXPECT_EQ(utf8::encode(char32_t{0xD800}), "\xEF\xBF\xBD");
    EXPECT_EQ(utf8::encode(char32_t{0x110000}), "\xEF\xBF\xBD");
}
