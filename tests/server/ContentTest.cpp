/*
 * Checks over HTTP what the server hands to a client that has not signed in: the version record,
 * which tells where the pack and its achievements are found, and the files of that pack. Both
 * suites are aliases of the shared fixture, so they talk to a running server, with settings read
 * from _data and the pack kept in _content. New settings take effect by writing the file and then
 * calling restart(). The record's constructor is also called directly, to see it turn down a bad
 * file.
 */
#include "ServerFixture.h"

#include "server/VersionRecord.h"

#include <fstream>

namespace quor::server::test {
namespace {

using VersionRecordTest = ServerFixture;

TEST_F(VersionRecordTest, NamesThePackConfigurationAndThisServersAssetsWithoutALogin)
{
    const auto reply = client().Get("/configuration/solitaire/production");
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->status, 200);
    const auto record = nlohmann::json::parse(reply->body);
    const std::string base = "http://127.0.0.1:" + std::to_string(_server->port());
    EXPECT_EQ(record.value("assetUrl", ""), base + "/assets/");
    EXPECT_EQ(record.value("achievementsUrl", ""), base + "/assets/achievements/");
    // The whole object is compared, so an extra version entry would fail too. The outer
    // parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(record["config"], (nlohmann::json{{QUOR_TEST_CLIENT_VERSION, "config.xml"}}));
    EXPECT_TRUE(record["products"].is_array());
    // The default of 0 makes a missing key fail the comparison with 2 instead of throwing.
    EXPECT_EQ(record["currency"].value("SCORE_WASTE_TO_FOUNDATION", 0), 2);
    for (const auto* key : {"minClientVersion", "promptUpdateVersion", "minClientVersion_g", "promptUpdateVersion_g",
             "minClientVersion_k", "promptUpdateVersion_k", "minClientVersion_w", "minToolVersion"})
        EXPECT_TRUE(record[key].is_number()) << key;

    // The assets address it gives really serves the pack.
    EXPECT_EQ(client().Get("/assets/config.xml")->body, "<config/>");
}

TEST_F(VersionRecordTest, TakesTheSettingsFileOverTheDefaults)
{
    // The stream is a temporary, so the file is flushed and closed when this statement ends,
    // before restart() reads it.
    std::ofstream(_data / VersionRecord::SettingsFile)
        << R"({"version": {"minClientVersion": 150, "assetUrl": "https://cdn.example/pack/", "products": ["coins1"]}})";
    restart();
    const auto record = nlohmann::json::parse(client().Get("/configuration/solitaire/staging")->body);
    EXPECT_EQ(record.value("minClientVersion", 0), 150);
    EXPECT_EQ(record.value("assetUrl", ""), "https://cdn.example/pack/");
    EXPECT_EQ(record["products"], nlohmann::json::array({"coins1"}));
    EXPECT_EQ(record["config"].size(), 1U) << "keys the settings leave out keep their defaults";

    // The three cases are text that is not JSON, JSON that is not an object, and an object whose
    // version is a number. The library's own parse exception does not derive from
    // std::runtime_error, so letting it through unchanged would fail the first case.
    for (const auto* broken : {"not json", "[1]", R"({"version": 3})"}) {
        std::ofstream(_data / VersionRecord::SettingsFile) << broken;
        EXPECT_THROW(VersionRecord(_data, _content), std::runtime_error) << broken;
    }
}

using AssetsHostTest = ServerFixture;

TEST_F(AssetsHostTest, ServesPackFilesWithTheirContentType)
{
    const struct {
        const char* path;
        const char* body;
        const char* type;
    } cases[] = {
        {"/assets/0123abcd.png", "PNGBYTES", "image/png"},
        {"/assets/config.xml", "<config/>", "application/xml"},
        {"/assets/faces/face.json", "{}", "application/json"},
    };
    for (const auto& c : cases) {
        const auto reply = client().Get(c.path);
        ASSERT_TRUE(reply) << c.path;
        EXPECT_EQ(reply->status, 200) << c.path;
        EXPECT_EQ(reply->body, c.body) << c.path;
        EXPECT_EQ(reply->get_header_value("Content-Type"), c.type) << c.path;
    }
}

TEST_F(AssetsHostTest, NeverServesAFileOutsideThePack)
{
    std::filesystem::create_symlink(_folder / "secret.txt", _content / "link.txt");
    std::filesystem::create_directory_symlink(_folder, _content / "up");
    // Percent escapes are decoded before a path is used, so %2e%2e means the same as two dots and
    // %2F the same as a slash. A folder, an empty name and a malformed escape are refused as well.
    const std::vector<std::string> refused = {
        "/assets/../secret.txt",
        "/assets/%2e%2e/secret.txt",
        "/assets/faces/%2E%2E/%2E%2E/secret.txt",
        "/assets/..%2Fsecret.txt",
        "/assets/%2Ftmp%2Fsecret.txt",
        "/assets//etc/passwd",
        "/assets/link.txt",
        "/assets/up/secret.txt",
        "/assets/faces",
        "/assets/missing.png",
        "/assets/",
        "/assets/a%00b",
        "/assets/%zz",
    };
    for (const auto& target : refused) {
        const auto reply = client().Get(target);
        ASSERT_TRUE(reply) << target;
        EXPECT_TRUE(reply->status == 400 || reply->status == 404) << target << " gave " << reply->status;
        // The status alone would not show what was sent, so the body is searched for the text as
        // well.
        EXPECT_EQ(reply->body.find("outside the pack"), std::string::npos) << target;
    }
}

} // namespace
} // namespace quor::server::test
