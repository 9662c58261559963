/*
 * Builds a small pack in the temporary directory and runs the checks over it. The configuration
 * text mixes sound records with faulty ones, and the fixture writes all but one of the host files
 * it lists. Each test then expects lines for the faulty records and, by a count or a negative
 * match, none for the sound ones. A last test needs no pack and covers a folder without a
 * configuration.
 */
#include "PackChecks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace quor::common::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::SizeIs;

// The faults depend on small details. "gone.png" is listed but never written,
// "images/unlisted.png" is missing from the assets, no atlas "store" exists, and the value of
// "price" is the digit 1 followed by a capital letter O. Correcting any of these spellings would
// break a test.
constexpr std::string_view CONFIG = R"(<config>
  <assets>
    <def id="atlases/ingame.xml" md5="regions.xml"/>
    <def id="atlases/ingame.png" md5="atlas.png"/>
    <def id="images/here.png" md5="here.png"/>
    <def id="images/gone.png" md5="gone.png"/>
    <def id="font/bitmaps/aclonica_12.xml" md5="font12.xml"/>
    <def id="font/bitmaps/aclonica_12.png" md5="font12.png"/>
  </assets>
  <atlases><def id="ingame" imageUrl="atlases/ingame.png" dataUrl="atlases/ingame.xml"/></atlases>
  <buttons>
    <def id="fine" atlas="ingame" upSkin="button_up" downSkin="coin_ui" upLabelId="plain"/>
    <def id="typo" atlas="ingame" upSkin="buton_up" downLabelId="plian"/>
    <def id="bare" atlas="ingame"/>
    <def id="elsewhere" atlas="store" upSkin="button_up"/>
  </buttons>
  <labels>
    <def id="plain" font="aclonica" size="12"/>
    <def id="big" font="aclonica" size="40"/>
    <def id="fontless" size="12"/>
  </labels>
  <images>
    <def id="here" url="images/here.png"/>
    <def id="gone" url="images/gone.png"/>
    <def id="unlisted" url="images/unlisted.png"/>
  </images>
  <constants>
    <def id="price" val="1O"/>
    <def id="mask" val="0xFF"/>
    <def id="rate" val="2.5"/>
    <def id="rate_fr" val="3"/>
    <def id="stray" val="3"/>
  </constants>
  <components><def id="nowhere::Missing"/></components>
</config>)";

// "Coin-UI" is deliberately spelt unlike the "coin_ui" used in the configuration and the ids, so
// those match only through normalised names.
constexpr std::string_view REGIONS = R"(<TextureAtlas imagePath="atlases/ingame.png">
  <SubTexture name="button_up" x="0" y="0" width="10" height="10"/>
  <SubTexture name="Coin-UI" x="10" y="0" width="10" height="10"/>
</TextureAtlas>)";

void write(const fs::path& path, std::string_view text)
{
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything reads it.
    std::ofstream(path, std::ios::binary) << text;
}

/// A pack of a few files, with a fault of each kind beside records that are sound.
class SmallPack : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clears what an interrupted earlier run may have left, such as a file whose absence a
        // test relies on.
        fs::remove_all(_folder);
        fs::create_directories(_folder);
        write(_folder / "config.xml", CONFIG);
        write(_folder / "regions.xml", REGIONS);
        // These files are only tested for existence and never parsed, so any bytes will do.
        for (const auto* name : {"atlas.png", "here.png", "font12.xml", "font12.png"})
            write(_folder / name, "bytes");
        // Comes last because the constructor reads config.xml and regions.xml at once.
        _pack = std::make_unique<PackChecks>(_folder);
    }
    void TearDown() override { fs::remove_all(_folder); }

    fs::path _folder = fs::temp_directory_path() / "quor-pack-checks";
    std::unique_ptr<PackChecks> _pack;
};

TEST_F(SmallPack, NamesEachCatalogueIdThatThePackLacks)
{
    // The first three are sound: an exact name, one that matches after normalising, and one
    // without a dash that falls to the default atlas. The fourth has a known atlas but an unknown
    // region, the fifth an unknown atlas.
    constexpr std::array<std::string_view, 5> atlasIds
        = {"ingame-button_up", "ingame-coin_ui", "button_up", "ingame-button_upp", "store-coins_small"};
    const auto atlasFaults = _pack->atlasImagesMissing(atlasIds);
    EXPECT_THAT(atlasFaults, SizeIs(2));
    EXPECT_THAT(atlasFaults, Contains(AllOf(HasSubstr("ingame-button_upp"), HasSubstr("no region"))));
    EXPECT_THAT(atlasFaults, Contains(AllOf(HasSubstr("store-coins_small"), HasSubstr("no atlas"))));

    // Only "here" passes. The others fail at different stages: host file absent, asset not listed,
    // no record at all.
    constexpr std::array<std::string_view, 4> imageIds = {"here", "gone", "unlisted", "absent"};
    const auto imageFaults = _pack->filesMissing(*_pack->config().images, imageIds);
    EXPECT_THAT(imageFaults, SizeIs(3));
    EXPECT_THAT(imageFaults, Contains(AllOf(HasSubstr("gone"), HasSubstr("gone.png"))));
    EXPECT_THAT(imageFaults, Contains(AllOf(HasSubstr("unlisted"), HasSubstr("assets list lacks"))));
    EXPECT_THAT(imageFaults, Contains(AllOf(HasSubstr("absent"), HasSubstr("no record"))));
}

TEST_F(SmallPack, FindsStylesThatNameWhatThePackLacks)
{
    // One wrong name can give a line for each state that uses it, so the lines are searched for
    // and not counted.
    const auto buttons = _pack->buttonFaults();
    EXPECT_THAT(buttons, Contains(AllOf(HasSubstr("\"typo\""), HasSubstr("\"buton_up\""))));
    EXPECT_THAT(buttons, Contains(AllOf(HasSubstr("\"typo\""), HasSubstr("\"plian\""))));
    EXPECT_THAT(buttons, Contains(AllOf(HasSubstr("\"bare\""), HasSubstr("no skin"))));
    EXPECT_THAT(buttons, Contains(AllOf(HasSubstr("\"elsewhere\""), HasSubstr("no atlas \"store\""))));
    EXPECT_THAT(buttons, Each(Not(HasSubstr("\"fine\""))));

    const auto labels = _pack->labelFaults();
    EXPECT_THAT(labels, Contains(AllOf(HasSubstr("\"big\""), HasSubstr("size 40"))));
    EXPECT_THAT(labels, Contains(AllOf(HasSubstr("\"fontless\""), HasSubstr("no font"))));
    EXPECT_THAT(labels, Each(Not(HasSubstr("\"plain\""))));
}

TEST_F(SmallPack, FindsConstantsThatAreNoNumbersOrThatNoKeyReads)
{
    // The three faults are "price", "missing" and "stray". "mask" passes as hexadecimal, "rate" as
    // a real, and "rate_fr" because its base is a key.
    const auto faults = _pack->constantFaults({"price", "mask", "missing"}, {"rate"});
    EXPECT_THAT(faults, SizeIs(3));
    EXPECT_THAT(faults, Contains(AllOf(HasSubstr("price"), HasSubstr("\"1O\""))));
    EXPECT_THAT(faults, Contains(AllOf(HasSubstr("missing"), HasSubstr("no constant"))));
    EXPECT_THAT(faults, Contains(AllOf(HasSubstr("stray"), HasSubstr("no key"))));
}

TEST_F(SmallPack, FindsComponentRecordsOfClassesThatAreNotRegistered)
{
    // ElementsAre also requires that this is the only line. The check stops at the registry, so no
    // component is made.
    EXPECT_THAT(_pack->componentFaults(), ElementsAre(HasSubstr("nowhere::Missing")));
}

TEST(PackChecks, NamesTheConfigurationItCannotRead)
{
    const auto folder = fs::temp_directory_path() / "quor-pack-checks-none";
    fs::remove_all(folder);
    // The folder does not exist, so reading fails and the constructor adds the path of the
    // configuration to the message.
    EXPECT_THAT([&] { PackChecks pack(folder); },
        ::testing::ThrowsMessage<std::runtime_error>(HasSubstr((folder / "config.xml").string())));
}

} // namespace
} // namespace quor::common::testing
