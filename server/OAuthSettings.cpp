#include "server/OAuthSettings.h"

#include "server/VersionRecord.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>

namespace quor::server {
namespace {
std::string textSetting(const nlohmann::json& record, const char* key)
{
    const auto found = record.find(key);
    return found != record.end() && found->is_string() ? found->get<std::string>() : std::string();
}
} // namespace

OAuthSettings OAuthSettings::read(const std::filesystem::path& dataFolder)
{
    const auto file = dataFolder / VersionRecord::SettingsFile;
    if (!std::filesystem::exists(file))
        return {};
    std::ifstream in(file);
    const auto settings = nlohmann::json::parse(in, nullptr, false);
    if (!settings.is_object())
        throw std::runtime_error("settings: " + file.string() + " is not a JSON record");
    const auto found = settings.find("oauth");
    if (found == settings.end())
        return {};
    if (!found->is_object())
        throw std::runtime_error("settings: \"oauth\" is not a record");
    return {textSetting(*found, "clientId"), textSetting(*found, "clientSecret"), textSetting(*found, "appId"),
        textSetting(*found, "appSecret")};
}

} // namespace quor::server
