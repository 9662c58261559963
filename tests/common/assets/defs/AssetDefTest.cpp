/*
 * Builds asset records from XML attributes, puts them on a simulated device and checks which file,
 * draw scale, host name and load kind they settle on. A test sets the device before it asks,
 * because a record keeps some of its first answers for later calls. Two class-wide switches, one
 * forcing plain files and one for fetching by host name, also change the answers, and the fixture
 * puts both back after each test. The table tests make a new record per case, so no kept answer
 * carries over.
 */
#include "common/assets/defs/AssetDef.h"
#include "common/assets/defs/DeviceFixture.h"
#include "core/logging/Log.h"
#include "engine/serial/Xml.h"

#include <gtest/gtest.h>

namespace quor::common {
namespace {

std::shared_ptr<AssetDef> asset(const std::string& attributes)
{
    // The attributes are pasted into a self-closing element, so they must be well-formed XML or
    // the parse fails before any check runs.
    return std::make_shared<AssetDef>(serial::XmlDocument::parse("<def " + attributes + "/>").root());
}

class AssetDefTest : public fixtures::DeviceFixture {
protected:
    void TearDown() override
    {
        // Both switches are static and would otherwise reach later tests. Resetting them here also
        // covers a test that a fatal assertion ends early.
        AssetDef::setForce1x(false);
        AssetDef::setFetchesByHostName(true);
        DeviceFixture::TearDown();
    }
};

TEST_F(AssetDefTest, ChoosesTheScaleVariantOfTheDevice)
{
    struct Case {
        const char* os;
        double scale;
        const char* attributes;
        const char* url;
        double drawScale;
    };
    const Case cases[] = {
        {"AND", 1, R"(id="achievements/decks/decklock.png" hd="true")", "achievements/decks/decklock@2x.png", 0.5},
        {"AND", 1, R"(id="achievements/decks/decklock.png")", "achievements/decks/decklock.png", 1},
        {"WIN", 1.5, R"(id="a/b.png" hd="true")", "a/b@1_5x.png", 0.666666},
        {"WIN", 1.4, R"(id="a/b.png" hd="true")", "a/b.png", 1},
        {"IOS", 2, R"(id="a/b.png" hd="true")", "a/b@2x.png", 0.5},
        {"WIN", 2, R"(id="a.b.png" hd="true")", "a@2x.b@2x.png", 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        device(c.os, c.scale);
        const auto record = asset(c.attributes);
        EXPECT_EQ(record->getUrl(false), c.url);
        EXPECT_EQ(record->getScale(), c.drawScale);
    }
}

TEST_F(AssetDefTest, ChoosesTheHostNameOfTheDeviceAndMarksCompressedTexturesPerSystem)
{
    struct Case {
        const char* os;
        double scale;
        const char* attributes;
        const char* hostName;
    };
    // A scale without its own host name falls back to a lower one: WIN at 2 with no md5_2x gets
    // m15.png. With no host name at all, the scaled path is used. An .atf name gains _g, _a or _w
    // for the system, unless it already ends in such a mark, as abc_a.atf does.
    const Case cases[] = {
        {"AND", 1, R"(id="a.png" hd="true" md5="m1.png" md5_15x="m15.png" md5_2x="m2.png")", "m2.png"},
        {"WIN", 1.5, R"(id="a.png" hd="true" md5="m1.png" md5_15x="m15.png" md5_2x="m2.png")", "m15.png"},
        {"WIN", 1, R"(id="a.png" hd="true" md5="m1.png" md5_15x="m15.png" md5_2x="m2.png")", "m1.png"},
        {"WIN", 2, R"(id="a.png" hd="true" md5="m1.png" md5_15x="m15.png")", "m15.png"},
        {"AND", 1, R"(id="a.png" hd="true")", "a@2x.png"},
        {"AND", 1, R"(id="t.atf" md5="abc.atf")", "abc_g.atf"},
        {"IOS", 1, R"(id="t.atf" md5="abc.atf")", "abc_a.atf"},
        {"WIN", 1, R"(id="t.atf")", "t_w.atf"},
        {"WIN", 1, R"(id="t.atf" md5="abc_a.atf")", "abc_a.atf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        device(c.os, c.scale);
        const auto record = asset(c.attributes);
        EXPECT_EQ(record->getMD5Url(), c.hostName);
        // Asked twice on purpose: the second answer must equal the first, with no second system
        // mark added to the kept name.
        EXPECT_EQ(record->getMD5Url(), c.hostName);
        EXPECT_EQ(record->getUrl(true), c.hostName);
    }
}

TEST_F(AssetDefTest, KeepsWhatItWorkedOutForTheDeviceItWasFirstAskedOn)
{
    device("AND", 1);
    const auto record = asset(R"(id="a.png" hd="true" md5="m1.png" md5_2x="m2.png")");
    EXPECT_EQ(record->getMD5Url(), "m2.png");
    EXPECT_EQ(record->getUrl(false), "a@2x.png");
    // A new record with these attributes would give m1.png on this device. The old one must go on
    // answering for the device it was first asked on.
    device("WIN", 1);
    EXPECT_EQ(record->getMD5Url(), "m2.png");
    EXPECT_EQ(record->getUrl(false), "a@2x.png");
}

TEST_F(AssetDefTest, ForcedOneTimesAsksForThePlainFileWithoutKeepingTheHostName)
{
    device("AND", 1);
    const auto thumbnail = asset(R"(id="a.png" hd="true" md5="m1.png" md5_2x="m2.png")");
    const auto unnamed = asset(R"(id="b.png" hd="true")");

    // While the switch is on, the host name is worked out afresh and not stored, but the plain
    // path is stored. That is why the later checks differ: the thumbnail returns to m2.png, yet
    // its path stays a.png and the unnamed record stays b.png.
    AssetDef::setForce1x(true);
    EXPECT_EQ(thumbnail->getMD5Url(), "m1.png");
    EXPECT_EQ(unnamed->getMD5Url(), "b.png");
    EXPECT_EQ(thumbnail->getScale(), 1);
    AssetDef::setForce1x(false);

    EXPECT_EQ(thumbnail->getMD5Url(), "m2.png");
    EXPECT_EQ(thumbnail->getUrl(false), "a.png");
    EXPECT_EQ(unnamed->getMD5Url(), "b.png");
}

TEST_F(AssetDefTest, TellsTheFileKindFromTheExtensionAndTheHostName)
{
    device("WIN", 1);
    struct Case {
        const char* attributes;
        io::LoadKind kind;
    };
    // The extension of the host name wins over that of the id, so p.png with an .atf host name is
    // a compressed texture. A dot in first place still starts an extension, as .amf shows.
    const Case cases[] = {
        {R"(id="p.png")", io::LoadKind::Image},
        {R"(id="p.jxr")", io::LoadKind::Image},
        {R"(id="p.png" md5="0123.atf")", io::LoadKind::CompressedTexture},
        {R"(id="r.xml" md5="0123.amf")", io::LoadKind::Amf},
        {R"(id="r.xml")", io::LoadKind::Xml},
        {R"(id="m.lottie")", io::LoadKind::Movie},
        {R"(id="e.json")", io::LoadKind::Json},
        {R"(id="s.mp3")", io::LoadKind::Sound},
        {R"(id="s.wav")", io::LoadKind::Wav},
        {R"(id="z.zip")", io::LoadKind::Zip},
        {R"(id="d.amf")", io::LoadKind::Amf},
        {R"(id=".amf")", io::LoadKind::Amf},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        EXPECT_EQ(asset(c.attributes)->getMimeType(), c.kind);
    }

    // With host names out of use, the id alone decides, so the same attributes now give Image and
    // Xml.
    AssetDef::setFetchesByHostName(false);
    EXPECT_EQ(asset(R"(id="p.png" md5="0123.atf")")->getMimeType(), io::LoadKind::Image);
    EXPECT_EQ(asset(R"(id="r.xml" md5="0123.amf")")->getMimeType(), io::LoadKind::Xml);
}

TEST_F(AssetDefTest, LogsAnExtensionThatNamesNoKind)
{
    std::vector<std::string> lines;
    core::Log::addTarget([&](const std::string& line) { lines.push_back(line); });
    const auto kind = asset(R"(id="notes/readme.txt")")->getMimeType();
    // The target holds a reference to the local vector, so it is removed before the assertions,
    // one of which can leave the test early.
    core::Log::removeTarget();

    EXPECT_EQ(kind, io::LoadKind::Unspecified);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("unkown mime type"), std::string::npos);
}

TEST_F(AssetDefTest, NamesTheFileAsBuiltInPicturesAreKeyed)
{
    // The name is the id in upper case with slashes and dots turned into underscores. The
    // extension keeps its case and comes without the dot.
    const AssetDef record("images/file_not_found.png");
    EXPECT_EQ(record.getName(), "IMAGES_FILE_NOT_FOUND_PNG");
    EXPECT_TRUE(record.isImage());
    EXPECT_EQ(record.extension(), "png");
}

} // namespace
} // namespace quor::common
