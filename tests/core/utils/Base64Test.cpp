/*
 * Checks Base64 in both directions on each padding length, and that decoding keeps what it has
 * read when it meets a foreign character.
 */
#include "core/utils/Base64.h"

#include <gtest/gtest.h>

namespace quor::core {
namespace {

std::vector<std::uint8_t> bytes(std::string_view text)
{
    return {text.begin(), text.end()};
}

TEST(Base64, EncodesWithPaddingAndDecodesBack)
{
    // The last row reaches the end of the alphabet: bytes ff fe 3f split into 63, 63, 56 and 63,
    // giving //4/.
    const std::pair<const char*, const char*> cases[]
        = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"\xff\xfe?", "//4/"}};
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Base64::encode(bytes(plain)), encoded);
        EXPECT_EQ(Base64::decode(encoded), bytes(plain));
    }
}

TEST(Base64, DecodingStopsAtTheFirstCharacterOutsideTheAlphabet)
{
    EXPECT_EQ(Base64::decode("Zm9v\nYmFy"), bytes("foo"));
    EXPECT_EQ(Base64::decode("Zm9v=YmFy"), bytes("foo"));
}

} // namespace
} // namespace quor::core
