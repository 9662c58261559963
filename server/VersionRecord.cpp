/*
 * Builds the version record once, from built-in defaults with the settings' own keys laid over
 * them. text() then works on a copy and adds the two addresses that depend on the base address of
 * the call, so the stored record stays the same between calls.
 */
#include "server/VersionRecord.h"

#include <fstream>
#include <stdexcept>

namespace quor::server {
namespace {
constexpr const char* AssetsPath = "/assets/";
constexpr const char* StoryPagesPath = "/assets/achievements/";
// The pack's builder names its configuration so, beside the files it refers to by digest.
constexpr const char* PackConfiguration = "config.xml";

nlohmann::json defaults(const std::filesystem::path& contentFolder)
{
    nlohmann::json config = nlohmann::json::object();
    // Only a content folder that is named but lacks the configuration file leaves "config" empty;
    // with no folder named, the entry is still written.
    if (contentFolder.empty() || std::filesystem::exists(contentFolder / PackConfiguration))
        config[QUOR_CLIENT_VERSION] = PackConfiguration;
    return {
        {"minClientVersion", 0},
        {"promptUpdateVersion", 0},
        {"minClientVersion_g", 0},
        {"promptUpdateVersion_g", 0},
        {"minClientVersion_k", 0},
        {"promptUpdateVersion_k", 0},
        {"minClientVersion_w", 0},
        {"minToolVersion", 0},
        {"products", nlohmann::json::array()},
        {"config", config},
        {"currency",
            {{"SCORE_FOUNDATION_TO_TABLEAU", -2}, {"SCORE_KING_TO_EMPTY", 1}, {"SCORE_TABLEAU_FLIP", 1},
                {"SCORE_TABLEAU_TO_FOUNDATION", 1}, {"SCORE_WASTE_TO_FOUNDATION", 2}, {"SCORE_WASTE_TO_TABLEAU", 1}}},
    };
}

nlohmann::json readSettings(const std::filesystem::path& file)
{
    // A missing file is no error: the defaults then stand unchanged.
    if (!std::filesystem::exists(file))
        return nlohmann::json::object();
    std::ifstream in(file);
    // With exceptions off, malformed text gives a discarded value, which is not an object. Broken
    // JSON and valid JSON of another kind, such as a list, thus end in the same error.
    auto settings = nlohmann::json::parse(in, nullptr, false);
    if (!settings.is_object())
        throw std::runtime_error("settings: " + file.string() + " is not a JSON record");
    return settings;
}
} // namespace

VersionRecord::VersionRecord(const std::filesystem::path& dataFolder, const std::filesystem::path& contentFolder)
    : _record(defaults(contentFolder))
{
    const auto settings = readSettings(dataFolder / SettingsFile);
    const auto found = settings.find("version");
    if (found == settings.end())
        return;
    if (!found->is_object())
        throw std::runtime_error("settings: \"version\" is not a record");
    // Replaces whole top-level values and does not merge inside them: a "currency" with one score
    // drops the other five defaults. Keys without a default are added.
    for (const auto& [key, value] : found->items())
        _record[key] = value;
}

std::string VersionRecord::text(const std::string& baseUrl) const
{
    auto record = _record;
    // Tests for the key, not its value, so even a null from the settings keeps the address from
    // being filled in.
    if (!record.contains("assetUrl"))
        record["assetUrl"] = baseUrl + AssetsPath;
    if (!record.contains("achievementsUrl"))
        record["achievementsUrl"] = baseUrl + StoryPagesPath;
    return record.dump();
}

} // namespace quor::server
