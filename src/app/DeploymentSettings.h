#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace quor::app {

/// The deployment's settings: the ids and keys of the device services, the store's application
/// id and the tester list. One JSON object in one file (docs/settings.example.json shows every
/// key); a key that is absent keeps its default, so an empty object is a valid file.
struct DeploymentSettings {
    static constexpr const char* FILE_NAME = "settings.json";
    /// Larger files are refused unread.
    static constexpr std::uintmax_t MAX_FILE_BYTES = 64 * 1024;

    std::string applicationId = "com.quorvane.solitaire";
    std::string trackerId;
    std::string pushSenderId;
    std::string displayTitle = "Quorvane Solitaire";
    std::string publicKey;
    std::string facebookAppId;
    /// Social-network user ids of the players who see the developer tools.
    std::vector<std::string> testers;

    /// The settings of file, or one line saying why they cannot be had: unreadable, too large,
    /// not JSON, not an object, or a key of the wrong type.
    static std::variant<DeploymentSettings, std::string> load(const std::filesystem::path& file);
    static std::variant<DeploymentSettings, std::string> parse(const std::string& text);
};

} // namespace quor::app
