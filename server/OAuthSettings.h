#pragma once

#include <filesystem>
#include <string>

namespace quor::server {

/// The "oauth" record of the data folder's settings.json: the code flow's client, and the social
/// network's application with the secret its application tokens are issued for. A missing file,
/// record or key leaves the field empty, which turns the matching flow off.
struct OAuthSettings {
    std::string clientId;
    std::string clientSecret;
    std::string appId;
    std::string appSecret;

    /// Throws std::runtime_error for a settings file that is not a JSON record, or whose "oauth"
    /// is not one.
    static OAuthSettings read(const std::filesystem::path& dataFolder);
};

} // namespace quor::server
