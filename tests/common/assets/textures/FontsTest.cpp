/*
 * Checks which font a request by id, size and numbers-only flag ends up with: one exported as a
 * picture with a glyph table, or one rendered at run time from a face file. The fixture lays out a
 * temporary application folder with the faces, and the tests list exported files in the
 * configuration and put them in memory or leave them out. The font's name then tells the two kinds
 * apart. Fonts keeps what it has made, along with its character set, so it is reset before and
 * after each test.
 */
#include "common/assets/Fonts.h"
#include "core/utils/AppUtil.h"
#include "engine/display/Bitmap.h"
#include "engine/display/Texture.h"
#include "engine/io/Paths.h"
#include "engine/text/BitmapFont.h"

#include "AssetFixture.h"

#include <filesystem>
#include <unistd.h>

namespace quor::common::test {
namespace {

namespace fs = std::filesystem;

/// A face of the system's stands in for the game's own: these tests are about which font is
/// made, not how it looks.
const fs::path StandInFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The face name "Exported" marks a font made from this table, as run-time fonts are named after
// their face, such as "Aclonica". The single glyph, 65, is the letter A.
constexpr const char* GlyphTable = R"(<font><info face="Exported" size="14"/><common lineHeight="16" base="12"/>
  <chars count="1"><char id="65" x="0" y="0" width="4" height="4" xoffset="0" yoffset="0" xadvance="5" page="0"/>
  </chars></font>)";

std::string exportedAssets(const std::string& key, bool picture, bool table)
{
    std::string defs;
    // Picture and table are listed independently so that a test can offer half of an export. The
    // key joins font id and size, as in aclonica_14.
    if (picture) {
        defs += "<def id=\"font/bitmaps/" + key + ".png\" md5=\"" + key + "f.png\" preload=\"true\"/>";
    }
    if (table) {
        defs += "<def id=\"font/bitmaps/" + key + ".xml\" md5=\"" + key + "f.xml\" preload=\"true\"/>";
    }
    return defs;
}

class FontsFixture : public AssetFixture {
protected:
    void SetUp() override
    {
        AssetFixture::SetUp();
        // The process id in the name keeps test processes that run at the same time out of each
        // other's folders.
        const auto app = fs::temp_directory_path() / ("quor-fonts-" + std::to_string(getpid()));
        fs::create_directories(app / Fonts::FACES_FOLDER);
        for (const auto id : {Fonts::FONT_ACLONICA, Fonts::FONT_SIGMARONE, Fonts::FONT_ARIAL}) {
            fs::copy_file(StandInFace, app / Fonts::FACES_FOLDER / (std::string(id) + ".ttf"),
                fs::copy_options::overwrite_existing);
        }
        io::Paths::setApp(app);
        _app = app;
        // A font kept from an earlier test under the same key would be returned as it is, and
        // neither the making nor its log line would be seen again.
        Fonts::reset();
    }

    void TearDown() override
    {
        // The base class goes last because it uninstalls the platform, so the fonts are dropped
        // while that is still in place.
        Fonts::reset();
        core::AppUtil::reset();
        std::error_code error;
        // With an error code, a folder that cannot be removed does not throw out of the teardown.
        fs::remove_all(_app, error);
        AssetFixture::TearDown();
    }

    void exportInMemory(const std::string& key)
    {
        inMemory("font/bitmaps/" + key + ".png",
            core::CacheContent::picture(std::make_shared<display::Bitmap>(8, 8, 0xffffffffU)));
        inMemory("font/bitmaps/" + key + ".xml", xml(GlyphTable));
    }

    static bool holds(const BitmapFont& font, std::u32string_view glyphs)
    {
        return std::all_of(glyphs.begin(), glyphs.end(), [&font](char32_t glyph) { return font.has(glyph); });
    }

    fs::path _app;
};

TEST_F(FontsFixture, AnExportedFontNeedsBothFilesInMemoryElseARunTimeFontStandsIn)
{
    // Three states of an export: size 14 lists only the picture, 15 lists both files but has
    // neither in memory yet, and 16 has both listed and loaded.
    configure("<assets>" + exportedAssets("aclonica_14", true, false) + exportedAssets("aclonica_15", true, true)
        + exportedAssets("aclonica_16", true, true) + "</assets>");
    exportInMemory("aclonica_16");

    const auto pictureOnly = Fonts::getBitmapFont("aclonica", 14, false);
    ASSERT_TRUE(pictureOnly);
    EXPECT_EQ(pictureOnly->name(), "Aclonica");
    EXPECT_TRUE(logged("Dynamically creating font aclonica_14 export assets and hopefully this goes away"));

    const auto exported = Fonts::getBitmapFont("aclonica", 16, false);
    EXPECT_EQ(exported->name(), "Exported");
    EXPECT_EQ(exported->glyphCount(), 1u);
    EXPECT_EQ(exported->texture()->width(), 8);
    EXPECT_EQ(Fonts::getBitmapFont("aclonica", 16, true), exported) << "exported fonts do not depend on the flag";
    EXPECT_FALSE(logged("aclonica_16 export assets"));

    // Listed but not loaded yet: a stand-in now, the exported font once it is in memory.
    const auto early = Fonts::getBitmapFont("aclonica", 15, false);
    EXPECT_EQ(early->name(), "Aclonica");
    EXPECT_TRUE(logged("AssetLoader did not find ["));
    exportInMemory("aclonica_15");
    EXPECT_EQ(Fonts::getBitmapFont("aclonica", 15, false)->name(), "Exported");
}

TEST_F(FontsFixture, DesignSizesOfOnePixelSizeShareOneRunTimeFontEachUnderItsOwnKey)
{
    // A stage of 160 by 240 for a design of 320 by 480 gives the scale 0.5.
    ASSERT_TRUE(core::AppUtil::init({160, 240, 160, 240}, 320, 480, false, true));
    ASSERT_EQ(core::AppUtil::scale(), 0.5);
    configure("");
    const auto eleven = Fonts::getBitmapFont("sigmarone", 11, false);
    const auto twelve = Fonts::getBitmapFont("sigmarone", 12, false);
    // At scale 0.5 the sizes 11 and 12 become 5.5 and 6, and both end up at 6 pixels, so one font
    // serves both keys.
    EXPECT_EQ(eleven, twelve);
    EXPECT_EQ(eleven->size(), 6);
    // createBitmapFont takes the pixel size directly: 6 here gives the same font as the design
    // sizes 11 and 12.
    EXPECT_EQ(eleven, Fonts::createBitmapFont("sigmarone", 6, false));
    EXPECT_EQ(Fonts::getBitmapFont("sigmarone", 11, false), eleven);
    // Size 11 was asked for twice but is logged once. The space after the key keeps a longer key
    // that starts the same from being counted.
    EXPECT_EQ(count("Dynamically creating font sigmarone_11 "), 1) << "warned once per key";
    EXPECT_EQ(count("Dynamically creating font sigmarone_12 "), 1);
}

TEST_F(FontsFixture, ALabelGetsTheGlyphsOfItsTextWhicheverKindAskedFirst)
{
    configure("");
    // Numbers first, then words, at one size.
    const auto numbers = Fonts::getBitmapFont("arial", 20, true);
    // Same id and size, only the flag differs. If the numbers font were handed out here, the label
    // would lose its letters.
    const auto words = Fonts::getBitmapFont("arial", 20, false);
    EXPECT_TRUE(holds(*numbers, U"1234567890:/,.")) << "a numbers-only font";
    EXPECT_TRUE(holds(*words, U"Level 7: Score 1,250!")) << "words keep their letters and digits";

    // Words first, then numbers.
    const auto firstWords = Fonts::getBitmapFont("arial", 21, false);
    const auto thenNumbers = Fonts::getBitmapFont("arial", 21, true);
    EXPECT_TRUE(holds(*firstWords, U"Round 3 of 10"));
    EXPECT_TRUE(holds(*thenNumbers, U"[12:30] 99?"));
}

TEST_F(FontsFixture, AReplacedGlyphSetShapesOnlyFontsMadeAfterwards)
{
    configure("");
    EXPECT_EQ(Fonts::charSet(), Fonts::DEFAULT_CHAR_SET);
    // Made before the set is replaced. The next request uses another size because this one would
    // only return the kept font.
    const auto before = Fonts::getBitmapFont("aclonica", 24, false);
    Fonts::setCharSet("xyzé");
    const auto after = Fonts::getBitmapFont("aclonica", 25, false);
    EXPECT_TRUE(holds(*before, U"ABCabc"));
    EXPECT_TRUE(holds(*after, U"xyzé"));
    EXPECT_FALSE(after->has(U'A'));
    EXPECT_TRUE(holds(*after, U"0123456789")) << "digits stay in every full set";
    EXPECT_TRUE(holds(*Fonts::getBitmapFont("aclonica", 24, false), U"ABC")) << "a made font is kept";
}

TEST_F(FontsFixture, AnUnknownFontIdIsAnErrorWhenItMustBeRendered)
{
    configure("");
    try {
        Fonts::getBitmapFont("comic", 12, false);
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Font name [comic] not recognized");
    }
    // The direct call is checked as well, with an empty id and the numbers flag set.
    EXPECT_THROW(Fonts::createBitmapFont("", 12, true), std::invalid_argument);
}

} // namespace
} // namespace quor::common::test
