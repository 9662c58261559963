#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace quor::server {

/// The record the game fetches first: client versions, the assets address, products, move scores
/// and the configuration file of each client version. Made from the content folder, with any key
/// of the "version" record of the data folder's settings.json in place of the default.
class VersionRecord {
public:
    static constexpr const char* SettingsFile = "settings.json";

    /// Throws std::runtime_error for a settings file that is not a JSON record.
    VersionRecord(const std::filesystem::path& dataFolder, const std::filesystem::path& contentFolder);

    /// The record as JSON text; baseUrl ("http://host:port") fills in the assets address
    /// unless the settings give one.
    std::string text(const std::string& baseUrl) const;

private:
    nlohmann::json _record;
};

} // namespace quor::server
