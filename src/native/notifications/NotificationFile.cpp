#include "native/notifications/NotificationFile.h"

#include "engine/io/Files.h"
#include "engine/io/IoWarnings.h"

#include <nlohmann/json.hpp>

namespace quor::native {
namespace {

nlohmann::json toJson(const LocalNotification& n)
{
    nlohmann::json entry = {{"code", n.code}, {"ticker", n.tickerText}, {"title", n.title}, {"body", n.body},
        {"count", n.count}, {"vibrate", n.vibrate}, {"sound", n.sound}, {"due", n.dueWallMs}};
    if (n.data) {
        entry["data"] = *n.data;
    }
    return entry;
}

std::optional<LocalNotification> fromJson(const nlohmann::json& entry)
{
    if (!entry.is_object() || !entry.value("code", nlohmann::json()).is_number_integer()) {
        return std::nullopt;
    }
    try {
        LocalNotification n;
        n.code = entry.at("code").get<std::int32_t>();
        n.tickerText = entry.value("ticker", "");
        n.title = entry.value("title", "");
        n.body = entry.value("body", "");
        n.count = entry.value("count", 0);
        n.vibrate = entry.value("vibrate", false);
        n.sound = entry.value("sound", false);
        n.dueWallMs = entry.value("due", std::int64_t{0});
        if (entry.contains("data")) {
            n.data = entry.at("data").get<std::string>();
        }
        return n;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

void warn(const std::string& what)
{
    io::IoWarnings::warn("LocalNotifications: " + what);
}

} // namespace

std::vector<LocalNotification> NotificationFile::load(std::size_t maxEntries) const
{
    std::vector<LocalNotification> loaded;
    std::error_code missing;
    if (!std::filesystem::exists(_file, missing)) {
        return loaded;
    }
    const auto read = io::Files::readSync(_file, MaxBytes);
    if (read.error) {
        warn("cannot read " + _file.string());
        return loaded;
    }
    const auto document = nlohmann::json::parse(read.bytes, nullptr, false);
    if (!document.is_array()) {
        warn("ignoring a damaged " + _file.string());
        return loaded;
    }
    for (const auto& entry : document) {
        if (loaded.size() == maxEntries) {
            break;
        }
        if (auto n = fromJson(entry)) {
            loaded.push_back(std::move(*n));
        }
    }
    return loaded;
}

bool NotificationFile::save(const std::vector<LocalNotification>& notifications) const
{
    auto document = nlohmann::json::array();
    for (const auto& n : notifications) {
        document.push_back(toJson(n));
    }
    if (io::Files::writeSync(_file, document.dump())) {
        warn("cannot write " + _file.string());
        return false;
    }
    return true;
}

} // namespace quor::native
