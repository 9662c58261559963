/*
 * Checks the ATF codec in memory first, then the textures made from it on a real GL context. The
 * codec tests encode a picture, parse the bytes and compare sizes, levels and decoded pixels, or
 * damage the bytes and expect an AtfError. The drawing tests pass the same kind of bytes to
 * AtfTexture and read pixels back from the stage. The table of formats drives the tests that must
 * hold for all three formats.
 */
#include "engine/display/AtfTexture.h"
#include "engine/display/Bitmap.h"
#include "engine/display/Image.h"
#include "support/TestPictures.h"

#include "EngineFixture.h"

#include <cmath>
#include <string>

namespace quor::display::testing {
namespace {

using namespace quor::testing::pictures;

// Compares the four 8-bit channels of each pixel separately and gives the largest difference. The
// loop takes its size from the first bitmap, so the second must be at least as large.
int largestError(const Bitmap& a, const Bitmap& b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            for (int shift = 0; shift < 32; shift += 8) {
                const int pa = static_cast<int>((a.pixel(x, y) >> shift) & 0xff);
                const int pb = static_cast<int>((b.pixel(x, y) >> shift) & 0xff);
                worst = std::max(worst, std::abs(pa - pb));
            }
        }
    }
    return worst;
}

std::vector<std::uint8_t> sample()
{
    return AtfFile::encode(*quadrants(8, 8), AtfFormat::Rgba);
}

// Overwrites bytes in place, highest first, and does not grow the vector, so the range must
// already exist. Value 9 with a count of 2 writes 0 and then 9.
void putBig(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value, int count)
{
    for (int i = 0; i < count; ++i) {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * (count - 1 - i)));
    }
}

// The code is the format byte expected at offset 12 of an encoded file.
const struct FormatCase {
    AtfFormat format;
    const char* name;
    std::uint8_t code;
} Formats[] = {
    {AtfFormat::Rgba, "rgba", 0},
    {AtfFormat::Bc1, "bc1", 2},
    {AtfFormat::Bc3, "bc3", 4},
};

TEST(AtfFile, EachFormatRoundTripsItsPixelsSizesAndPadding)
{
    // 24 is not a power of two, so the stored width grows to 32 while the height of 8 stays. The
    // picture size must survive next to the stored size.
    const auto picture = quadrants(24, 8);
    for (const auto& each : Formats) {
        const auto bytes = AtfFile::encode(*picture, each.format);
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 3), "ATF") << each.name;
        EXPECT_EQ(bytes[12], each.code) << each.name;
        const auto file = AtfFile::parse(bytes);
        EXPECT_EQ(file.format(), each.format);
        EXPECT_EQ(file.storedWidth(), 32);
        EXPECT_EQ(file.storedHeight(), 8);
        EXPECT_EQ(file.width(), 24);
        EXPECT_EQ(file.height(), 8);
        ASSERT_EQ(file.levels().size(), 1u);
        const auto decoded = file.decode();
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 24; ++x) {
                // Equality can be exact even for the block formats: the colours meet at x 12 and y
                // 4, both borders of 4 by 4 blocks, so no block mixes two colours.
                ASSERT_EQ(decoded->pixel(x, y), picture->pixel(x, y)) << each.name << " at " << x << "," << y;
            }
        }
        // The padding is transparent where alpha is kept, black where blocks are opaque.
        EXPECT_EQ(decoded->pixel(31, 7), each.format == AtfFormat::Bc1 ? Black : 0u) << each.name;
    }
}

TEST(AtfFile, BlockEncodingFollowsSmoothGradientsAndAlphaClosely)
{
    Bitmap gradient(32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Alpha falls from 255 in the first row to 131 in the last. Red and green are scaled
            // by it and blue is half of it, so no channel exceeds alpha and the pixels are valid
            // premultiplied ones.
            const auto alpha = static_cast<std::uint32_t>(255 - y * 4);
            const auto red = static_cast<std::uint32_t>(x * 8) * alpha / 255;
            const auto green = static_cast<std::uint32_t>(y * 8) * alpha / 255;
            gradient.setPixel(x, y, (red << 24) | (green << 16) | (alpha / 2 << 8) | alpha);
        }
    }
    const auto bc3 = AtfFile::parse(AtfFile::encode(gradient, AtfFormat::Bc3)).decode();
    // Block compression loses detail in a gradient, so the test bounds the error of each channel
    // instead of asking for equal pixels.
    EXPECT_LE(largestError(gradient, *bc3), 16);

    Bitmap opaque(gradient.width(), gradient.height());
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Bc1 is tested with full alpha, since its blocks come back opaque here. The colour
            // channels stay as they were.
            opaque.setPixel(x, y, gradient.pixel(x, y) | 0xff);
        }
    }
    const auto bc1 = AtfFile::parse(AtfFile::encode(opaque, AtfFormat::Bc1)).decode();
    EXPECT_LE(largestError(opaque, *bc1), 16);
}

TEST(AtfFile, AFullMipChainHalvesDownToOnePixel)
{
    // A level count of 0 asks for the whole chain: 16 by 4, 8 by 2, 4 by 1, 2 by 1 and 1 by 1,
    // which makes five levels. A side that has reached 1 stays there.
    const auto bytes = AtfFile::encode(*quadrants(16, 4), AtfFormat::Bc3, 0);
    const auto file = AtfFile::parse(bytes);
    ASSERT_EQ(file.levels().size(), 5u);
    EXPECT_TRUE(file.fullMipChain());
    EXPECT_EQ(file.levels()[2].width, 4);
    EXPECT_EQ(file.levels()[2].height, 1);
    EXPECT_EQ(file.levels()[4].width, 1);
    // Even a single pixel takes a whole Bc3 block of 16 bytes.
    EXPECT_EQ(file.levels()[4].bytes.size(), 16u);
    // Averaging the quadrants of 2 by 2 pixels keeps the left half red at the second level.
    EXPECT_EQ(file.decode(1)->pixel(0, 0), Red);
    EXPECT_FALSE(AtfFile::parse(AtfFile::encode(*quadrants(16, 4), AtfFormat::Rgba, 2)).fullMipChain());
}

TEST(AtfFile, TextureScaleComesFromTheTrailer)
{
    // Both sides round up to a power of two, and the scale is the used share: 200 / 256 = 100 /
    // 128 = 0.78125.
    const auto file = AtfFile::parse(AtfFile::encode(Bitmap(200, 100), AtfFormat::Bc1));
    EXPECT_EQ(file.storedWidth(), 256);
    EXPECT_EQ(file.storedHeight(), 128);
    EXPECT_DOUBLE_EQ(file.su(), 0.78125);
    EXPECT_DOUBLE_EQ(file.sv(), 0.78125);

    // Without a trailer the picture is taken to fill the stored size, so the scale is 1.
    auto untrailed = sample();
    untrailed.resize(untrailed.size() - AtfFile::TrailerSize);
    const auto whole = AtfFile::parse(untrailed);
    EXPECT_EQ(whole.su(), 1);
    EXPECT_EQ(whole.width(), 8);
}

TEST(AtfFile, LyingOrDamagedFilesAreRefusedWithAReason)
{
    const auto good = sample();
    // The block runs from byte 12 up to the trailer, and the four bytes at offset 8 hold its
    // length.
    const std::size_t block = good.size() - 12 - AtfFile::TrailerSize;
    const std::size_t levelLengthAt = 16;
    // Each case breaks one field of a valid 8 by 8 file. Byte 12 is the format and byte 15 the
    // level count, where 8, 4, 2, 1 allows four levels at most. The level at offset 16 must claim
    // exactly 8 * 8 * 4 = 256 bytes, so 255 and 257 both fail. The last four bytes are the
    // picture's width and height, two bytes each.
    const struct {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> damage;
    } cases[] = {
        {"magic", [](auto& b) { b[1] = 'X'; }},
        {"block longer than the file", [&](auto& b) { putBig(b, 8, static_cast<std::uint32_t>(block + 5), 4); }},
        {"block length near 4 GB", [](auto& b) { putBig(b, 8, 0xfffffff0u, 4); }},
        {"block shorter than its header", [](auto& b) { putBig(b, 8, 3, 4); }},
        {"format 6", [](auto& b) { b[12] = 6; }},
        {"format 255", [](auto& b) { b[12] = 255; }},
        {"width beyond the limit", [](auto& b) { b[13] = 13; }},
        {"sides that do not match the level", [](auto& b) { b[13] = 4; }},
        {"no levels", [](auto& b) { b[15] = 0; }},
        {"more levels than a chain", [](auto& b) { b[15] = 5; }},
        {"a level claiming more bytes", [&](auto& b) { putBig(b, levelLengthAt, 8 * 8 * 4 + 1, 4); }},
        {"a level claiming fewer bytes", [&](auto& b) { putBig(b, levelLengthAt, 8 * 8 * 4 - 1, 4); }},
        {"a level claiming 4 GB", [&](auto& b) { putBig(b, levelLengthAt, 0xffffffffu, 4); }},
        {"bytes left in the block", [&](auto& b) { putBig(b, 8, static_cast<std::uint32_t>(block + 2), 4); }},
        {"a trailer of two bytes", [](auto& b) { b.resize(b.size() - 2); }},
        {"bytes after the trailer", [](auto& b) { b.push_back(0); }},
        {"a picture width of 0", [](auto& b) { putBig(b, b.size() - 4, 0, 2); }},
        {"a picture wider than stored", [](auto& b) { putBig(b, b.size() - 4, 9, 2); }},
        {"a picture taller than stored", [](auto& b) { putBig(b, b.size() - 2, 9, 2); }},
    };
    for (const auto& each : cases) {
        // A fresh copy for each case keeps one damage from hiding another.
        auto bytes = good;
        each.damage(bytes);
        EXPECT_THROW(AtfFile::parse(bytes), AtfError) << each.what;
    }
}

TEST(AtfFile, EveryTruncationIsAnErrorNeverAReadPastTheEnd)
{
    for (const auto& each : Formats) {
        // The full chain puts cuts inside the small levels and their lengths as well as the first
        // level.
        const auto good = AtfFile::encode(*quadrants(8, 4), each.format, 0);
        for (std::size_t size = 0; size < good.size(); ++size) {
            // Exactly the data block without its trailer is a whole file.
            if (size == good.size() - AtfFile::TrailerSize) {
                continue;
            }
            const std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
            EXPECT_THROW(AtfFile::parse(cut), AtfError) << each.name << " cut to " << size;
        }
    }
}

using AtfTextures = EngineFixture;

TEST_F(AtfTextures, EachFormatDrawsItsPictureWhetherTheGpuOrTheCpuDecodes)
{
    for (const bool allowCompressed : {true, false}) {
        for (const auto& each : Formats) {
            // Removes the picture of the last round, so the pixels read below come from this
            // format alone.
            root->removeChildren();
            const auto bytes
                = std::make_shared<const std::vector<std::uint8_t>>(AtfFile::encode(*quadrants(24, 24), each.format));
            AtfTexture::Options options;
            options.allowCompressed = allowCompressed;
            const auto texture = AtfTexture::make(bytes, options);
            // Compression on the GPU also depends on the driver, so the expectation asks for S3TC
            // support and the test holds on machines without it.
            EXPECT_EQ(texture.compressedOnGpu(),
                allowCompressed && each.format != AtfFormat::Rgba && AtfTexture::gpuHasS3tc());
            EXPECT_EQ(texture.root()->pixelWidth(), 32);
            // The picture uses 24 of the 32 stored pixels: 24 / 32 = 0.75.
            EXPECT_DOUBLE_EQ(texture.su(), 0.75);
            auto image = create<Image>(texture.picture());
            EXPECT_EQ(image->width(), 24);
            root->addChild(image);
            frame();
            const std::string label = std::string(each.name) + (allowCompressed ? " on the GPU" : " on the CPU");
            EXPECT_TRUE(near(pixel(4, 4), Red)) << label;
            EXPECT_TRUE(near(pixel(20, 4), Green)) << label;
            EXPECT_TRUE(near(pixel(4, 20), Blue)) << label;
            EXPECT_TRUE(near(pixel(20, 20), White)) << label;
            // x 28 lies inside the stored 32 pixels but outside the 24 of the picture.
            EXPECT_TRUE(near(pixel(28, 4), Black)) << label << ": the padding is not drawn";
        }
    }
}

// Covers both upload paths, compressed blocks and pixels decoded on the CPU. The textures are made
// before the context goes and drawn for the first time after it is back.
TEST_F(AtfTextures, ComeBackAfterTheContextIsLost)
{
    const auto compressed = AtfTexture::make(
        std::make_shared<const std::vector<std::uint8_t>>(AtfFile::encode(*quadrants(8, 8), AtfFormat::Bc3)));
    AtfTexture::Options onCpu;
    onCpu.allowCompressed = false;
    const auto decoded = AtfTexture::make(
        std::make_shared<const std::vector<std::uint8_t>>(AtfFile::encode(*quadrants(8, 8), AtfFormat::Bc1)), onCpu);
    const std::shared_ptr<Texture> textures[] = {compressed.picture(), decoded.picture()};
    for (int i = 0; i < 2; ++i) {
        auto image = create<Image>(textures[i]);
        // The second image starts at x 20, so its corners are read at 21 and 27.
        image->setX(i * 20);
        root->addChild(image);
    }
    // The new context must exist before the engine is told to restore, since restoring needs
    // somewhere to upload to.
    ASSERT_TRUE(gl->recreate());
    engine->contextRestored();
    frame();
    EXPECT_TRUE(near(pixel(1, 1), Red));
    EXPECT_TRUE(near(pixel(7, 7), White));
    EXPECT_TRUE(near(pixel(21, 1), Red));
    EXPECT_TRUE(near(pixel(27, 7), White));
}

// A plain TEST without the engine fixture: a null pointer and three bytes that cannot hold a
// header must both fail while the input is read.
TEST(AtfTexture, BytesThatDoNotReadAreRefusedBeforeAnyUpload)
{
    EXPECT_THROW(AtfTexture::make(nullptr), AtfError);
    EXPECT_THROW(AtfTexture::make(std::make_shared<const std::vector<std::uint8_t>>(3, 'A')), AtfError);
}

} // namespace
} // namespace quor::display::testing
