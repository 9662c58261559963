/*
 * Checks bitmaps without a GPU: the transparency mask, a trip through a PNG file, and the handling
 * of bad input. Pixels are premultiplied 32-bit values with red in the highest byte and alpha in
 * the lowest. Decoding reports trouble through a result that tests false and carries an error
 * text, while the constructor throws on a bad size.
 */
#include "engine/display/Bitmap.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace quor::display {
namespace {

std::vector<std::uint8_t> readFile(const std::filesystem::path& path)
{
    // Binary mode keeps the bytes as they are on platforms that translate line ends. A file that
    // does not open gives an empty vector.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Bitmap, TheTransparencyMaskHasOneBitAPixelLeftmostInTheLowestBit)
{
    // 16 by 2: the first row opaque but for x = 0 and x = 9; the second row transparent but for x = 15.
    Bitmap bitmap(16, 2, 0xffffffff);
    bitmap.setPixel(0, 0, 0);
    // Alpha 0x7f counts as transparent by default. It is bit 1 of the row's second byte, hence
    // 0x02.
    bitmap.setPixel(9, 0, 0x7f7f7f7f);
    for (int x = 0; x < 15; ++x) {
        bitmap.setPixel(x, 1, 0x00000010);
    }
    const auto mask = bitmap.transparencyMask();
    ASSERT_EQ(mask.size(), 4u);
    EXPECT_EQ(mask[0], 0x01);
    EXPECT_EQ(mask[1], 0x02);
    EXPECT_EQ(mask[2], 0xff);
    // Pixels 8 to 14 set the low seven bits, and the opaque x = 15 leaves the top bit clear.
    EXPECT_EQ(mask[3], 0x7f);
    // With a threshold of 1, alpha 0x7f is opaque and its bit goes away.
    EXPECT_EQ(bitmap.transparencyMask(1)[1], 0x00);

    // Two rows of two bytes need 4, so a buffer of 3 is refused and left untouched.
    std::vector<std::uint8_t> small(3, 0xaa);
    EXPECT_FALSE(bitmap.transparencyMask(small));
    EXPECT_EQ(small[0], 0xaa);
}

TEST(Bitmap, APngRoundTripKeepsPremultipliedPixels)
{
    Bitmap bitmap(3, 2, 0xff0000ff);
    // PNG stores straight alpha, so red 0x40 at alpha 0x80 is written as about twice that and must
    // be multiplied back to 0x40 without drift.
    bitmap.setPixel(1, 1, 0x40000080);
    bitmap.setPixel(2, 0, 0);
    const auto path = std::filesystem::temp_directory_path() / "quor-bitmap-test.png";
    ASSERT_FALSE(bitmap.savePng(path.string()));
    const auto bytes = readFile(path);
    // Removed before the checks, so an ASSERT that returns early leaves no file behind.
    std::filesystem::remove(path);
    const auto decoded = Bitmap::decode(bytes);
    ASSERT_TRUE(decoded) << decoded.error;
    EXPECT_EQ(decoded.bitmap->width(), 3);
    EXPECT_EQ(decoded.bitmap->pixel(0, 0), 0xff0000ffu);
    EXPECT_EQ(decoded.bitmap->pixel(1, 1), 0x40000080u);
    EXPECT_EQ(decoded.bitmap->pixel(2, 0), 0u);
}

TEST(Bitmap, BrokenOrHugePicturesGiveAnErrorAndNoBitmap)
{
    Bitmap bitmap(4, 4, 0xffffffff);
    const auto path = std::filesystem::temp_directory_path() / "quor-bitmap-broken.png";
    ASSERT_FALSE(bitmap.savePng(path.string()));
    auto png = readFile(path);
    std::filesystem::remove(path);

    auto truncated = png;
    truncated.resize(png.size() / 2);
    auto huge = png;
    // The header's width, big-endian at byte 16: 100000 pixels.
    huge[16] = 0x00;
    huge[17] = 0x01;
    huge[18] = 0x86;
    huge[19] = 0xa0;
    // A JPEG start marker and one application segment, but no frame header that would give a size.
    const std::vector<std::uint8_t> jpegWithoutFrame = {0xff, 0xd8, 0xff, 0xe0, 0x00, 0x04, 0x00, 0x00};
    const std::vector<std::uint8_t> text = {'h', 'e', 'l', 'l', 'o'};
    const std::vector<std::vector<std::uint8_t>> cases = {truncated, huge, jpegWithoutFrame, text, {}};
    for (const auto& bytes : cases) {
        const auto decoded = Bitmap::decode(bytes);
        EXPECT_FALSE(decoded);
        EXPECT_FALSE(decoded.error.empty());
    }
    EXPECT_THROW(Bitmap(0, 4), std::invalid_argument);
    EXPECT_THROW(Bitmap(Bitmap::MaxSide + 1, 1), std::invalid_argument);
}

} // namespace
} // namespace quor::display
