/*
 * Checks how scene textures are made from bitmaps and compressed files, how they are bound, and
 * that they show the right picture. Drawing tests put a four-coloured picture on a quad and read
 * one pixel from each quarter, which catches a flipped or shifted image as well as a missing one.
 * Binding is checked by asking GL for the sampler on the unit. Damaged files must be refused with
 * an error before any texture exists, which a count of live textures confirms.
 */
#include "engine/scene/Texture3D.h"
#include "engine/display/AtfFile.h"
#include "engine/display/RootTexture.h"
#include "engine/gpu/Gl.h"
#include "support/TestPictures.h"

#include "SceneFixture.h"

#include <functional>
#include <stdexcept>

namespace quor::scene::testing {
namespace {

using namespace quor::testing::pictures;

using Textures = SceneFixture;
using Bytes = std::vector<std::uint8_t>;

// One level is the default; passing 0 asks for the full mipmap chain, as the binding test relies
// on.
std::shared_ptr<const Bytes> encoded(const display::Bitmap& bitmap, display::AtfFormat format, int levels = 1)
{
    return std::make_shared<const Bytes>(display::AtfFile::encode(bitmap, format, levels));
}

// Overwrites count bytes in place, highest byte first: 0x0102 with a count of 2 becomes 01, 02.
// The file keeps its length, so a changed size field no longer agrees with the data.
void putBig(Bytes& bytes, std::size_t at, std::uint32_t value, int count)
{
    for (int i = 0; i < count; ++i) {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * (count - 1 - i)));
    }
}

GLint boundMinFilter(int unit)
{
    // The sampler binding is read for the active unit, so the unit must be selected first; it
    // stays selected afterwards. The filter comes from the sampler object, not from the texture's
    // own parameters.
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    GLint sampler = 0;
    glGetIntegerv(GL_SAMPLER_BINDING, &sampler);
    GLint filter = 0;
    glGetSamplerParameteriv(static_cast<GLuint>(sampler), GL_TEXTURE_MIN_FILTER, &filter);
    GLint wrap = 0;
    glGetSamplerParameteriv(static_cast<GLuint>(sampler), GL_TEXTURE_WRAP_S, &wrap);
    EXPECT_EQ(wrap, GL_CLAMP_TO_EDGE);
    return filter;
}

TEST_F(Textures, ABitmapTextureHasMipmapsAndDrawsItsPictureAgainAfterALostContext)
{
    const auto texture = Texture3D::fromBitmap(quadrants(8, 8));
    EXPECT_TRUE(texture->hasMipmaps());
    EXPECT_EQ(texture->format(), Texture3D::Format::Rgba);
    EXPECT_FALSE(texture->compressedFile());
    EXPECT_EQ(texture->su(), 1);
    EXPECT_EQ(texture->pixelWidth(), 8);

    auto node = quad(8, "textured");
    node->filter->setTexture("texture1", texture);
    node->setParent(scene);
    // The second round draws the same texture object after the context was replaced, so its
    // picture has to be uploaded again without help from the test.
    for (int round = 0; round < 2; ++round) {
        frame();
        ASSERT_TRUE(node->drawn) << "round " << round;
        // The target is 64 pixels wide with its centre at 32, so 26 and 37 lie on either side of
        // it and the four reads hit four different quarters.
        EXPECT_TRUE(near(pixel(26, 26), Red)) << "round " << round;
        EXPECT_TRUE(near(pixel(37, 26), Green)) << "round " << round;
        EXPECT_TRUE(near(pixel(26, 37), Blue)) << "round " << round;
        EXPECT_TRUE(near(pixel(37, 37), White)) << "round " << round;
        ASSERT_TRUE(gl->recreate());
        engine->contextRestored();
        node->setParent(nullptr);
        // The quad is made again because its vertex and index buffers belonged to the lost
        // context; the texture is deliberately kept.
        node = quad(8, "textured");
        node->filter->setTexture("texture1", texture);
        node->setParent(scene);
    }
    EXPECT_THROW(Texture3D::fromBitmap(nullptr), std::invalid_argument);
}

TEST_F(Textures, BindingUsesMipmapsOnlyWhenTheModeAndTheTextureBothHaveThem)
{
    const auto withMips = Texture3D::fromBitmap(quadrants(8, 8));
    ASSERT_TRUE(withMips->bind(0));
    EXPECT_EQ(boundMinFilter(0), GL_LINEAR_MIPMAP_LINEAR);
    // The texture keeps its mipmaps here; only the mode changes, and that alone must bring the
    // filter down to plain linear.
    withMips->setMipMode(Texture3D::MipMode::None);
    ASSERT_TRUE(withMips->bind(1));
    EXPECT_EQ(boundMinFilter(1), GL_LINEAR);

    const auto oneLevel = Texture3D::fromCompressed(encoded(*quadrants(8, 8), display::AtfFormat::Bc3, 1));
    EXPECT_FALSE(oneLevel->hasMipmaps()) << "a compressed texture has the levels its file holds";
    ASSERT_TRUE(oneLevel->bind(0));
    EXPECT_EQ(boundMinFilter(0), GL_LINEAR);
    // The same picture with every level stored, so the number of levels in the file is all that
    // differs from the case above.
    const auto fullChain = Texture3D::fromCompressed(encoded(*quadrants(8, 8), display::AtfFormat::Bc3, 0));
    EXPECT_TRUE(fullChain->hasMipmaps());
    ASSERT_TRUE(fullChain->bind(0));
    EXPECT_EQ(boundMinFilter(0), GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_FALSE(Texture3D{}.bind(0)) << "nothing to bind";
}

TEST_F(Textures, ACompressedFileGivesItsFormatItsUsedPartAndItsPicture)
{
    const struct {
        display::AtfFormat file;
        Texture3D::Format format;
    } formats[] = {{display::AtfFormat::Rgba, Texture3D::Format::Rgba},
        {display::AtfFormat::Bc1, Texture3D::Format::Bc1}, {display::AtfFormat::Bc3, Texture3D::Format::Bc3}};
    for (const auto& each : formats) {
        // Sides are padded to the next power of two, 200 to 256 and 100 to 128. The used part is
        // then 200 / 256 = 100 / 128 = 0.78125 both ways.
        const auto padded = Texture3D::fromCompressed(encoded(display::Bitmap(200, 100), each.file));
        EXPECT_TRUE(padded->compressedFile());
        EXPECT_EQ(padded->format(), each.format);
        EXPECT_EQ(padded->pixelWidth(), 256);
        EXPECT_EQ(padded->pixelHeight(), 128);
        EXPECT_DOUBLE_EQ(padded->su(), 0.78125);
        EXPECT_DOUBLE_EQ(padded->sv(), 0.78125);

        auto node = quad(8, "textured");
        // An 8 by 8 picture needs no padding, so it fills the quad and the quarters can be read as
        // for a bitmap.
        node->filter->setTexture("texture1", Texture3D::fromCompressed(encoded(*quadrants(8, 8), each.file)));
        node->setParent(scene);
        frame();
        ASSERT_TRUE(node->drawn);
        EXPECT_TRUE(near(pixel(26, 26), Red));
        EXPECT_TRUE(near(pixel(37, 26), Green));
        EXPECT_TRUE(near(pixel(26, 37), Blue));
        EXPECT_TRUE(near(pixel(37, 37), White));
        // Taken out so that the next format's pixels cannot come from this quad.
        node->setParent(nullptr);
    }
}

TEST_F(Textures, ACompressedFileThatLiesAboutItsSizesIsRefusedBeforeAnyUpload)
{
    const Bytes good = display::AtfFile::encode(*quadrants(8, 8), display::AtfFormat::Rgba);
    // The true length of the data block, what remains between header and trailer. Two cases write
    // a slightly larger length, so that the block or the trailer behind it runs past the end.
    const std::size_t block = good.size() - display::AtfFile::HeaderSize - display::AtfFile::TrailerSize;
    const struct {
        const char* what;
        // Each damage breaks one thing in an otherwise good file, so a case cannot pass because of
        // another fault. The picture is 8 wide, for example, so a width of 9 is the smallest that
        // exceeds what is stored.
        std::function<void(Bytes&)> damage;
    } cases[] = {
        {"a data block past the end", [&](Bytes& b) { putBig(b, 8, static_cast<std::uint32_t>(block + 5), 4); }},
        {"a data block of nearly 4 GB", [](Bytes& b) { putBig(b, 8, 0xfffffff0u, 4); }},
        {"a trailer cut short", [](Bytes& b) { b.resize(b.size() - 1); }},
        {"a trailer past the end", [&](Bytes& b) { putBig(b, 8, static_cast<std::uint32_t>(block + 2), 4); }},
        {"a picture width of 0", [](Bytes& b) { putBig(b, b.size() - 4, 0, 2); }},
        {"a picture height of 0", [](Bytes& b) { putBig(b, b.size() - 2, 0, 2); }},
        {"a picture wider than stored", [](Bytes& b) { putBig(b, b.size() - 4, 9, 2); }},
        {"a picture of 65535 rows", [](Bytes& b) { putBig(b, b.size() - 2, 0xffff, 2); }},
        {"a stored side of 2^40", [](Bytes& b) { b[13] = 40; }},
        {"a format byte of 6", [](Bytes& b) { b[12] = 6; }},
        {"no levels", [](Bytes& b) { b[15] = 0; }},
        {"a level longer than the file", [](Bytes& b) { putBig(b, 16, 0xffffffffu, 4); }},
        {"too short for a header", [](Bytes& b) { b.resize(10); }},
    };
    // Taken before the first bad file, as textures from elsewhere may still be alive; only a
    // change in the number matters.
    const std::size_t texturesBefore = display::RootTexture::liveCount();
    for (const auto& each : cases) {
        // A fresh copy for every case, so damage does not add up.
        auto bytes = std::make_shared<Bytes>(good);
        each.damage(*bytes);
        EXPECT_THROW(Texture3D::fromCompressed(bytes), display::AtfError) << each.what;
    }
    // Null bytes give the same error type as a damaged file, unlike a null bitmap, which is an
    // invalid argument.
    EXPECT_THROW(Texture3D::fromCompressed(nullptr), display::AtfError);
    EXPECT_EQ(display::RootTexture::liveCount(), texturesBefore) << "no texture was made for a bad file";
}

} // namespace
} // namespace quor::scene::testing
