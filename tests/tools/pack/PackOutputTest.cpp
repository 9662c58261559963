/*
 * Packs the fixture's content and reads the output back through the engine's own parsers for XML,
 * fonts and atlases. Lookups start at config.xml: an asset id leads to a record, and the record's
 * variant attribute gives the name of the file that holds the bytes. The variants md5, md5_15x and
 * md5_2x stand for scales 1, 1.5 and 2, and many checks repeat over them. Expected pictures are
 * rendered afresh from the SVG sources, so the atlas is compared with an independent result and
 * not with stored images.
 */
#include "ContentFixture.h"

#include "ConfigurationFile.h"
#include "Digest.h"
#include "FileBytes.h"
#include "IconSet.h"
#include "Picture.h"
#include "SvgRenderer.h"
#include "SvgSource.h"

#include "engine/display/TextureAtlas.h"
#include "engine/serial/Xml.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/FontMaker.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>

namespace quor::pack {
namespace {

using testing::ContentFixture;
namespace fs = std::filesystem;

/// The configuration of a pack, read as the game reads it.
class PackedConfiguration {
public:
    // The pack must have run already, because config.xml is read here, once. A later pack() isn't
    // seen by this object.
    explicit PackedConfiguration(const ContentFixture& content)
        : _out(content.out()), _root(serial::XmlDocument::parse(FileBytes::read(_out / "config.xml")).root())
    {
    }

    serial::XmlElement list(const std::string& name) const { return _root.child(name); }
    serial::XmlElement def(const std::string& list, const std::string& id) const
    {
        for (const auto& def : _root.child(list).children("def")) {
            if (def.attribute("id") == id) {
                return def;
            }
        }
        // A missing record fails the test but doesn't stop it. The caller gets an empty element
        // and goes on, so further failures may follow from this one.
        ADD_FAILURE() << "no record " << id << " in " << list;
        return {};
    }
    // The variant is the attribute to follow, so the same asset id can give three different files.
    // With "md5_2x" it returns the bytes of the picture or font data made at twice the size.
    std::string file(const std::string& assetId, const char* variant) const
    {
        return FileBytes::read(_out / def("assets", assetId).attribute(variant).value_or(""));
    }
    const serial::XmlElement& root() const { return _root; }

private:
    // Must stay declared before _root, whose initialiser reads the file through this path; members
    // are initialised in order of declaration.
    fs::path _out;
    serial::XmlElement _root;
};

bool isPowerOfTwo(int side)
{
    // A power of two has a single bit set, so 64 & 63 is 0 while 96 & 95 is 64. The first test
    // keeps out zero and negative sides.
    return side > 0 && (side & (side - 1)) == 0;
}

// Decodes with libpng directly to get colour that isn't multiplied by alpha. The colour of a fully
// transparent pixel can be seen only in this form, as multiplying by an alpha of 0 would turn it
// to black.
std::vector<std::uint8_t> straightPixels(const std::string& png, int& width, int& height)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    EXPECT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
    // The format has to be set between the two reads: PNG_IMAGE_SIZE works from it, and the second
    // read converts to it. A row stride of 0 asks for rows without padding.
    image.format = PNG_FORMAT_RGBA;
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
    EXPECT_TRUE(png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr));
    return rgba;
}

TEST(PackOutput, TheConfigurationParsesAndNamesEveryFileByItsDigest)
{
    const ContentFixture content;
    content.pack();
    const PackedConfiguration config(content);

    std::vector<std::string> lists;
    for (const auto& list : config.root().children()) {
        lists.push_back(list.name());
    }
    // Vector equality covers the order of the lists as well as their names, and a list without
    // records must still be present.
    EXPECT_EQ(lists, ConfigurationFile::listNames());

    for (const auto& def : config.list("assets").children("def")) {
        const auto id = *def.attribute("id");
        SCOPED_TRACE(id);
        const auto hd = def.attribute("hd") == "true";
        for (const char* variant : {"md5", "md5_15x", "md5_2x"}) {
            const auto name = def.attribute(variant);
            // Only assets marked hd carry the two larger variants. For the others the attribute
            // must be absent, not empty.
            if (std::string_view(variant) != "md5" && !hd) {
                EXPECT_FALSE(name);
                continue;
            }
            ASSERT_TRUE(name) << variant;
            // The file name is the digest of its own bytes plus the extension of the id, so
            // "images/sign.png" gives 32 hex digits and ".png". An id without a dot would make
            // substr throw.
            EXPECT_EQ(*name, Digest::md5(FileBytes::read(content.out() / *name)) + id.substr(id.rfind('.')));
        }
    }
    EXPECT_EQ(config.def("atlases", "board").attribute("imageUrl"), "atlases/board.png");
    EXPECT_EQ(config.def("atlases", "board").attribute("dataUrl"), "atlases/board.xml");
    // An atlas image's id joins the atlas and picture names with a hyphen, so equal picture names
    // in two atlases don't clash.
    EXPECT_EQ(config.def("atlasimages", "board-tile_red").attribute("scale9"), "4,4,12,4");
    EXPECT_EQ(config.def("xmls", "strings").attribute("url"), "data/strings.xml");
    EXPECT_EQ(config.def("assets", "data/strings.xml").attribute("preload"), "true");
    EXPECT_EQ(config.def("images", "sign").attribute("url"), "images/sign.png");
    EXPECT_EQ(config.def("assets", "images/sign.png").attribute("width"), "40");
    EXPECT_EQ(config.def("buttons", "red").attribute("upSkin"), "tile_red");
    EXPECT_EQ(FileBytes::read(content.out() / *config.def("assets", "data/strings.xml").attribute("md5")),
        FileBytes::read(content.content() / "data/strings.xml"));
}

TEST(PackOutput, ExportsEachLabelFontAtEveryScaleWithLatin1)
{
    const ContentFixture content;
    content.pack();
    const PackedConfiguration config(content);
    const auto glyphs = config.def("assets", "font/bitmaps/aclonica_10.png");
    EXPECT_EQ(glyphs.attribute("preload"), "true");
    EXPECT_EQ(glyphs.attribute("hd"), "true");

    // The asset id keeps the label's size of 10 at each scale; only the pixels inside grow, to 15
    // and 20.
    for (const auto& [variant, pixels] : {std::pair{"md5", 10}, {"md5_15x", 15}, {"md5_2x", 20}}) {
        const auto font = BitmapFont::fromXml(config.file("font/bitmaps/aclonica_10.xml", variant));
        EXPECT_EQ(font->size(), pixels);
        // Reaches past ASCII up to U+00FF, the last character of Latin-1.
        for (const char32_t letter : {U'A', U'z', U'é', U'ß', U'ÿ', U'£'}) {
            EXPECT_TRUE(font->has(letter)) << static_cast<std::uint32_t>(letter);
        }
        const auto picture = Picture::fromPng(config.file("font/bitmaps/aclonica_10.png", variant));
        EXPECT_TRUE(isPowerOfTwo(picture.width) && isPowerOfTwo(picture.height));
        const auto* a = font->find(U'A');
        ASSERT_NE(a, nullptr);
        EXPECT_LE(a->x + a->width, picture.width);
    }
}

TEST(PackOutput, CarriesEachFaceForFontsRenderedAtRunTime)
{
    const ContentFixture content;
    content.pack();
    const auto face = content.out() / "faces/aclonica.ttf";
    ASSERT_TRUE(fs::is_regular_file(face));
    FontMakerOptions options;
    options.pixelSize = 12;
    EXPECT_TRUE(FontMaker::make(face, options).font->has(U'A'));
    // The manifest lists one font, so one file is expected; a leftover or intermediate file in
    // this folder would fail the count.
    EXPECT_EQ(std::distance(fs::directory_iterator(content.out() / "faces"), fs::directory_iterator()), 1);
}

TEST(PackOutput, AtlasRegionsHoldThePicturesTheyName)
{
    const ContentFixture content;
    content.pack();
    const PackedConfiguration config(content);
    IconSet icons(
        {{"fluent-emoji-flat", content.content() / "node_modules/@iconify-json/fluent-emoji-flat/icons.json"}});
    // Repeats the fixture's atlas.json by hand. A picture added there must be added here too, or
    // the count of names below no longer matches.
    const std::map<std::string, std::pair<std::string, std::map<std::string, std::string>>> pictures = {
        {"tile_red", {"tile.svg", {{"colour", "#d0323c"}}}},
        {"tile_blue", {"tile.svg", {{"colour", "#2470d0"}}}},
        {"fox", {"fox.svg", {}}},
    };
    for (const auto& [variant, scale] : {std::pair{"md5", 1.0}, {"md5_15x", 1.5}, {"md5_2x", 2.0}}) {
        SCOPED_TRACE(variant);
        display::TextureAtlas atlas;
        ASSERT_EQ(atlas.setRegionData(config.file("atlases/board.xml", variant)), std::nullopt);
        const auto png = config.file("atlases/board.png", variant);
        const auto texture = Picture::fromPng(png);
        EXPECT_TRUE(isPowerOfTwo(texture.width) && isPowerOfTwo(texture.height));
        EXPECT_EQ(atlas.names().size(), pictures.size());

        for (const auto& [name, source] : pictures) {
            SCOPED_TRACE(name);
            const auto region = atlas.region(name);
            ASSERT_TRUE(region);
            const auto file = content.content() / "atlases/board" / source.first;
            // Takes the steps in the order they depend on each other: marks are filled first, then
            // icons are put in place and fonts checked, and only then is the text drawn at the
            // scale.
            const auto svg = SvgSource::prepare(
                SvgSource::expand(FileBytes::read(file), source.second, file, file), file, icons, {"Aclonica"});
            const auto expected = SvgRenderer::render(svg, scale, file);
            // Sizes are asserted before the pixel loops, which use the expected size to index into
            // the packed texture.
            ASSERT_EQ(region->region.width, expected.width);
            ASSERT_EQ(region->region.height, expected.height);
            // Keeping the largest difference gives one failure for a wrong picture instead of one
            // for each channel of each pixel.
            int worst = 0;
            for (int y = 0; y < expected.height; ++y) {
                for (int x = 0; x < expected.width; ++x) {
                    const auto* packed
                        = texture.pixel(static_cast<int>(region->region.x) + x, static_cast<int>(region->region.y) + y);
                    for (int c = 0; c < 4; ++c) {
                        worst = std::max(worst, std::abs(packed[c] - expected.pixel(x, y)[c]));
                    }
                }
            }
            // Only the rounding of the PNG's straight alpha stands between the two.
            EXPECT_LE(worst, 2);
            // Walks one pixel outside the region on its left and right, from the row above to the
            // row below, so the corners are included. For a tile 12 high that is rows -1 to 12,
            // fourteen in all.
            for (int y = -1; y <= expected.height; ++y) {
                const auto left = static_cast<int>(region->region.x) - 1;
                const auto right = static_cast<int>(region->region.x) + expected.width;
                const auto row = static_cast<int>(region->region.y) + y;
                EXPECT_EQ(texture.pixel(left, row)[3], 0) << "the gutter is clear";
                EXPECT_EQ(texture.pixel(right, row)[3], 0) << "the gutter is clear";
            }
        }
    }
}

// Bilinear filtering blends a pixel with its neighbours, transparent ones included. If those were
// black, the edge of a picture would be drawn with a dark fringe, so they must hold the picture's
// colour at alpha 0.
TEST(PackOutput, TransparentPixelsBesideAPictureKeepItsColourForFiltering)
{
    const ContentFixture content;
    content.pack();
    const PackedConfiguration config(content);
    display::TextureAtlas atlas;
    ASSERT_EQ(atlas.setRegionData(config.file("atlases/board.xml", "md5_2x")), std::nullopt);
    int width = 0;
    int height = 0;
    const auto rgba = straightPixels(config.file("atlases/board.png", "md5_2x"), width, height);
    const auto at = [&](int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; };
    const auto region = atlas.region("tile_red")->region;
    int checked = 0;
    for (int y = static_cast<int>(region.y); y < static_cast<int>(region.y + region.height); ++y) {
        for (int x = static_cast<int>(region.x); x < static_cast<int>(region.x + region.width); ++x) {
            // Keeps clear pixels whose right or lower neighbour is opaque. At twice the size the
            // tile's rectangle starts at x = 2, so column 1 beside its straight left edge
            // qualifies.
            if (at(x, y)[3] != 0 || (at(x + 1, y)[3] != 255 && at(x, y + 1)[3] != 255)) {
                continue;
            }
            ++checked;
            // The tile is #d0323c, so red must lie within 12 of 208 and green within 12 of 50;
            // black would fail both.
            EXPECT_NEAR(at(x, y)[0], 0xd0, 12) << x << "," << y;
            EXPECT_NEAR(at(x, y)[1], 0x32, 12) << x << "," << y;
        }
    }
    // Without this the test would pass when the loop found no pixel to look at.
    EXPECT_GT(checked, 0);
}

TEST(PackOutput, EmbeddedPicturesAlsoKeepTheirPlainNames)
{
    const ContentFixture content;
    content.write("pack.json", [&] {
        auto manifest = FileBytes::read(content.content() / "pack.json");
        // 17 is the length of "images/sign.svg" with its two quotes, so the replacement swaps the
        // whole JSON string and adds a key after it. If the text weren't found, replace would
        // throw.
        return manifest.replace(manifest.find("\"images/sign.svg\""), 17, "\"images/sign.svg\", \"embed\": true");
    }());
    content.pack();
    const PackedConfiguration config(content);
    struct Variant {
        const char* md5;
        const char* file;
        int width;
    };
    // The sign is 40 wide, which gives 60 and 80 at the larger scales. The plain names mark the
    // scale with a suffix where the configuration uses a separate attribute.
    for (const auto& variant :
        {Variant{"md5", "sign.png", 40}, {"md5_15x", "sign@1_5x.png", 60}, {"md5_2x", "sign@2x.png", 80}}) {
        const auto embedded = FileBytes::read(content.out() / "embeds/images" / variant.file);
        EXPECT_EQ(embedded, config.file("images/sign.png", variant.md5));
        EXPECT_EQ(Picture::fromPng(embedded).width, variant.width);
    }
}

} // namespace
} // namespace quor::pack
