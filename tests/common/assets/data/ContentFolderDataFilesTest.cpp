/*
 * Checks that an id is turned into the root element of an XML file in a folder, or into an error.
 * Each test writes its files into a folder of its own and calls load, which folds the two
 * callbacks into one string to compare.
 */
#include "common/assets/ContentFolderDataFiles.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace quor::common {
namespace {

class ContentFolderDataFilesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The test's name is part of the folder's, so tests do not see each other's files.
        _folder = std::filesystem::temp_directory_path()
            / ("datafiles-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(_folder);
    }
    void TearDown() override { std::filesystem::remove_all(_folder); }

    void write(const std::string& name, const std::string& text) const { std::ofstream(_folder / name) << text; }

    /// The root's name, or "error: " and the reason.
    std::string load(const std::string& id) const
    {
        ContentFolderDataFiles files(_folder);
        // Stays "nothing" if neither callback runs before getDataFile returns, so a late answer
        // would fail the test.
        std::string outcome = "nothing";
        files.getDataFile(
            id, [&](const serial::XmlElement& root) { outcome = root.name(); },
            [&](const std::string& reason) { outcome = "error: " + reason; });
        return outcome;
    }

    std::filesystem::path _folder;
};

TEST_F(ContentFolderDataFilesTest, GivesTheRootOfTheFileInsideTheCall)
{
    write("tutorials.xml", R"(<tutorials><def id="default"/></tutorials>)");
    EXPECT_EQ(load("tutorials"), "tutorials");
}

TEST_F(ContentFolderDataFilesTest, ReportsMissingBrokenAndUnsafeFilesAsErrors)
{
    write("broken.xml", "<a><b></a>");
    std::filesystem::create_directories(_folder / "sub");
    write("sub/inner.xml", "<inner/>");
    // "sub/inner" exists and is well formed, so its error must come from the id itself.
    for (const char* id : {"missing", "broken", "../broken", "sub/inner", ""}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(load(id).rfind("error: ", 0), 0u);
    }
}

TEST_F(ContentFolderDataFilesTest, RefusesAFileTooLargeToBeATable)
{
    // The tags add seven bytes to a body of exactly the limit, which puts the file just above it.
    write("huge.xml", "<a>" + std::string(ContentFolderDataFiles::MAX_FILE_BYTES, 'x') + "</a>");
    EXPECT_NE(load("huge").find("too large"), std::string::npos);
}

} // namespace
} // namespace quor::common
