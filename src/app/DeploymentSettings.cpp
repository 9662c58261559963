/*
 * Reads a deployment's settings from a JSON file into a typed record, or yields one line of text
 * saying why it cannot. load checks the size, reads the bytes and hands them to parse, which
 * starts from the defaults and lets two helpers overwrite the fields whose keys are present.
 * Errors travel as return values: the helpers name the key, and load puts the file's name in
 * front.
 */
#include "app/DeploymentSettings.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace quor::app {

namespace {

using Json = nlohmann::json;

// An empty result means no error, which covers both a key that was read and one that is absent.
// JSON null counts as a wrong type, not as absent: "trackerId": null gives the error "trackerId"
// is not a text.
std::optional<std::string> takeText(const Json& object, const char* key, std::string& into)
{
    const auto found = object.find(key);
    if (found == object.end()) {
        return std::nullopt;
    }
    if (!found->is_string()) {
        return std::string("\"") + key + "\" is not a text";
    }
    into = found->get<std::string>();
    return std::nullopt;
}

std::optional<std::string> takeTexts(const Json& object, const char* key, std::vector<std::string>& into)
{
    const auto found = object.find(key);
    if (found == object.end()) {
        return std::nullopt;
    }
    if (!found->is_array()) {
        return std::string("\"") + key + "\" is not a list";
    }
    // The file's list replaces the default instead of adding to it.
    into.clear();
    for (const auto& item : *found) {
        if (!item.is_string()) {
            return std::string("\"") + key + "\" holds something that is not a text";
        }
        into.push_back(item.get<std::string>());
    }
    return std::nullopt;
}

} // namespace

std::variant<DeploymentSettings, std::string> DeploymentSettings::load(const std::filesystem::path& file)
{
    std::error_code failure;
    const auto size = std::filesystem::file_size(file, failure);
    if (failure) {
        return "cannot read the settings file " + file.string() + ": " + failure.message();
    }
    // Exactly 65536 bytes still pass; 65537 are refused before the file is opened.
    if (size > MAX_FILE_BYTES) {
        return "the settings file " + file.string() + " is too large";
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return "cannot read the settings file " + file.string();
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto parsed = parse(text.str());
    if (auto* error = std::get_if<std::string>(&parsed)) {
        return "the settings file " + file.string() + " is damaged: " + *error;
    }
    return parsed;
}

std::variant<DeploymentSettings, std::string> DeploymentSettings::parse(const std::string& text)
{
    const auto json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        return std::string("it is not JSON");
    }
    if (!json.is_object()) {
        return std::string("it is not a JSON object");
    }
    DeploymentSettings settings;
    // The braces run all seven reads, left to right, before the loop looks at the first result.
    // With several bad keys the one listed first is reported, and the partly filled settings are
    // dropped.
    for (auto error : {takeText(json, "applicationId", settings.applicationId),
             takeText(json, "trackerId", settings.trackerId), takeText(json, "pushSenderId", settings.pushSenderId),
             takeText(json, "displayTitle", settings.displayTitle), takeText(json, "publicKey", settings.publicKey),
             takeText(json, "facebookAppId", settings.facebookAppId), takeTexts(json, "testers", settings.testers)}) {
        if (error) {
            return *error;
        }
    }
    return settings;
}

} // namespace quor::app
