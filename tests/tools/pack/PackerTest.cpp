/*
 * Checks the packer as a build step: that it repeats itself, that it redoes only what a change
 * calls for, and that it stops with a useful error. Repeated builds of the real content use
 * separate caches, while the incremental test packs one fixture again and again so that each run
 * builds on the last. The failing cases come from a table in which each row damages one thing in a
 * fresh fixture and names the file and words the PackError must carry.
 */
#include "ContentFixture.h"

#include "Digest.h"
#include "FileBytes.h"
#include "PackError.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <regex>

namespace quor::pack {
namespace {

using testing::ContentFixture;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;
namespace fs = std::filesystem;

// Replaces the first match only. A text that isn't found fails the test and comes back unchanged,
// so an edit that no longer fits the fixture is reported as such and not as a puzzling result of
// the pack.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(Packer, PacksTheRealContentToTheSameBytesEveryTime)
{
    std::vector<std::map<std::string, std::string>> builds;
    for (const auto* name : {"first", "second"}) {
        // Each build gets its own output and cache; with a shared cache the second could copy the
        // first one's results and the comparison would prove nothing.
        const auto root = ContentFixture::scratch(std::string("real-") + name);
        PackOptions options{ContentFixture::realContent(), root / "out", root / "cache", 0, QUOR_GENERATED_DIR};
        const auto report = Packer::run(options);
        EXPECT_TRUE(report.reused.empty()) << "each build has a cache of its own";
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(options.out)) {
            if (entry.is_regular_file()) {
                files[fs::relative(entry.path(), options.out).generic_string()] = FileBytes::read(entry.path());
            }
        }
        builds.push_back(std::move(files));
    }
    // Two empty builds would compare equal, so the number of files is checked first.
    ASSERT_GT(builds[0].size(), 20u);
    EXPECT_EQ(builds[0], builds[1]);
    EXPECT_TRUE(builds[0].contains("config.xml"));
    EXPECT_TRUE(builds[0].contains("embeds/images/splash3@2x.png"));
    EXPECT_TRUE(std::any_of(builds[0].begin(), builds[0].end(), [](const auto& file) {
        return file.first.ends_with(".mp3");
    })) << "the synthesised sounds are packed from the generated folder";
}

TEST(Packer, RedoesOnlyTheOutputsOfAChangedSource)
{
    // The steps below share one fixture and depend on their order, since each pack() is measured
    // against the cache and output left by the one before.
    const ContentFixture content;
    const auto first = content.pack();
    EXPECT_TRUE(first.reused.empty());
    EXPECT_THAT(first.made, ::testing::Contains("picture board/fox@2x"));

    const auto unchanged = content.pack();
    // The two lists differ: made names the outputs that were computed, written the files put in
    // the output folder. Here both must be empty.
    EXPECT_TRUE(unchanged.made.empty());
    EXPECT_TRUE(unchanged.written.empty()) << "an unchanged build touches no file";

    // Moving the icon by one unit changes the fox's pixels but not its size of 24 by 24. Its
    // picture is drawn again at three scales and the atlas is packed again at three, six outputs
    // in all, while the tiles must not be redone.
    content.write("atlases/board/fox.svg",
        replaced(FileBytes::read(content.content() / "atlases/board/fox.svg"), "x=\"2\"", "x=\"3\""));
    const auto changed = content.pack();
    EXPECT_THAT(changed.made,
        UnorderedElementsAre("picture board/fox", "picture board/fox@1_5x", "picture board/fox@2x", "atlas board",
            "atlas board@1_5x", "atlas board@2x"));
    // The fox keeps its size, so the regions stay where they were: only the three atlas pictures
    // change, and the configuration under both its names.
    EXPECT_EQ(changed.written.size(), 5u);

    content.write("records/styles.xml",
        replaced(FileBytes::read(content.content() / "records/styles.xml"), "size=\"10\"", "size=\"11\""));
    const auto relabelled = content.pack();
    // A new label size asks for a new font at three scales. No picture or atlas appears here,
    // because nothing they are made from has changed.
    EXPECT_THAT(
        relabelled.made, UnorderedElementsAre("font aclonica_11", "font aclonica_11@1_5x", "font aclonica_11@2x"));
    const auto files = content.outputFiles();
    const auto config = files.at("config.xml");
    EXPECT_THAT(config, HasSubstr("font/bitmaps/aclonica_11.png"));
    EXPECT_THAT(config, ::testing::Not(HasSubstr("aclonica_10"))) << "a font no label asks for is gone";
    // Matches a whole name of 32 hex digits and an extension. Files in subfolders, such as those
    // in faces, contain a slash and so don't match.
    const std::regex hostName("[0-9a-f]{32}\\.[a-z]+");
    // The configuration is also stored under its own digest. It can't mention that name, because
    // writing it in would change the digest, so this file is left out of the search below.
    const auto configName = Digest::md5(config) + ".xml";
    for (const auto& [name, bytes] : files) {
        if (std::regex_match(name, hostName) && name != configName) {
            EXPECT_THAT(config, HasSubstr(name)) << name << " is left from an earlier build";
        }
    }
}

// One row of the table: make damages a fresh fixture before it is packed, file is the path the
// error must name, relative to the content folder, and message is a part of its text.
struct Fault {
    const char* what;
    std::function<void(const ContentFixture&)> make;
    const char* file;
    const char* message;
};

void edit(const ContentFixture& content, const std::string& path, const std::string& from, const std::string& to)
{
    content.write(path, replaced(FileBytes::read(content.content() / path), from, to));
}

TEST(Packer, FailsNamingTheFileOfAMissingOrUnknownId)
{
    // The error names the file where the mistake can be put right. A mark without a value is
    // blamed on the template, tile.svg, but a parameter without a mark on atlas.json, which gives
    // it. For a missing source the error names the absent file itself, wolf.svg, and not the
    // atlas.json that asks for it.
    const std::vector<Fault> faults = {
        {"a button names a picture its atlas lacks",
            [](auto& c) { edit(c, "records/styles.xml", "upSkin=\"tile_red\"", "upSkin=\"tile_green\""); },
            "records/styles.xml", "unknown picture \"board-tile_green\""},
        {"a button names an atlas there is none of",
            [](auto& c) { edit(c, "records/styles.xml", "atlas=\"board\"", "atlas=\"menu\""); }, "records/styles.xml",
            "unknown atlas \"menu\""},
        {"a button names a label style there is none of",
            [](auto& c) { edit(c, "records/styles.xml", "upLabelId=\"caption\"", "upLabelId=\"title\""); },
            "records/styles.xml", "\"title\", which is not in <labels>"},
        {"a label names a font there is none of",
            [](auto& c) { edit(c, "records/styles.xml", "font=\"aclonica\"", "font=\"comic\""); }, "records/styles.xml",
            "unknown font \"comic\""},
        {"a record names a file the pack lacks",
            [](auto& c) {
                // Puts a whole <images> list in front of the labels, with a url that the manifest
                // doesn't provide.
                edit(c, "records/styles.xml", "<labels>",
                    "<images><def id=\"map\" url=\"images/map.png\"/></images><labels>");
            },
            "records/styles.xml", "unknown file \"images/map.png\""},
        {"a record id comes twice",
            [](auto& c) {
                // Adds a second caption to the same list; its differing content doesn't matter, as
                // the id alone must be unique there.
                edit(c, "records/styles.xml", "</labels>", "<def id=\"caption\" font=\"aclonica\"/></labels>");
            },
            "records/styles.xml", "\"caption\" is already in <labels>"},
        {"a label asks for a size no font can be drawn at",
            [](auto& c) { edit(c, "records/styles.xml", "size=\"10\"", "size=\"100000\""); }, "records/styles.xml",
            "\"caption\" has the font size 100000"},
        {"an SVG names an icon the set lacks",
            [](auto& c) { edit(c, "atlases/board/fox.svg", "flat:fox", "flat:no-such-fox"); }, "atlases/board/fox.svg",
            "unknown icon \"fluent-emoji-flat:no-such-fox\""},
        {"an SVG names an icon set there is none of",
            [](auto& c) { edit(c, "atlases/board/fox.svg", "fluent-emoji-flat:fox", "emoji:fox"); },
            "atlases/board/fox.svg", "unknown icon set \"emoji\""},
        {"a template has a mark no picture fills",
            [](auto& c) { edit(c, "atlases/board/tile.svg", "rx=\"3\"", "rx=\"{{round}}\""); },
            "atlases/board/tile.svg", "no value for the mark {{round}}"},
        {"a picture gives a parameter its template lacks",
            [](auto& c) { edit(c, "atlases/board/atlas.json", "\"#2470d0\"", "\"#2470d0\", \"shade\": \"1\""); },
            "atlases/board/atlas.json", "\"shade\" has no mark"},
        {"an SVG asks for a font family the pack lacks",
            [](auto& c) { edit(c, "images/sign.svg", "font-family=\"Aclonica\"", "font-family=\"Papyrus\""); },
            "images/sign.svg", "unknown font family \"Papyrus\""},
        {"an SVG uses a filter the renderer drops",
            [](auto& c) { edit(c, "images/sign.svg", "<rect", "<filter id=\"s\"><feDropShadow/></filter><rect"); },
            "images/sign.svg", "feDropShadow"},
        {"a picture's source is missing",
            [](auto& c) { edit(c, "atlases/board/atlas.json", "\"fox.svg\"", "\"wolf.svg\""); },
            "atlases/board/wolf.svg", "cannot be read"},
        {"a data file is missing", [](auto& c) { c.remove("data/strings.xml"); }, "data/strings.xml", "cannot be read"},
        {"a file is marked generated and the build gave no folder of generated files",
            [](auto& c) { edit(c, "pack.json", "\"preload\": true}", "\"preload\": true, \"generated\": true}"); },
            "pack.json", "no folder of generated files"},
        {"the manifest has a misspelt key", [](auto& c) { edit(c, "pack.json", "\"records\"", "\"record\""); },
            "pack.json", "unknown key \"record\""},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.what);
        // A new fixture for each row keeps one fault from showing up in the next, and gives each
        // pack an empty cache.
        const ContentFixture content;
        fault.make(content);
        try {
            content.pack();
            // Reached only when pack() returns. An exception of another type isn't caught here, so
            // it ends the whole test and the remaining rows don't run.
            ADD_FAILURE() << "the build went through";
        } catch (const PackError& error) {
            // The path is compared whole as well as searched for in the message, so both a caller
            // that uses file() and a person reading the text get the location.
            EXPECT_EQ(error.file(), content.content() / fault.file);
            EXPECT_THAT(error.what(), HasSubstr((content.content() / fault.file).generic_string()));
            EXPECT_THAT(error.what(), HasSubstr(fault.message));
        }
        // The output folder belongs to this row alone, so a configuration found here could only
        // come from the failed pack.
        EXPECT_FALSE(fs::exists(content.out() / "config.xml")) << "a failed build writes no configuration";
    }
}

} // namespace
} // namespace quor::pack
