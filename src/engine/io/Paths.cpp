#include "engine/io/Paths.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace quor::io {

namespace {
struct Folders {
    std::mutex lock;
    std::filesystem::path data;
    std::filesystem::path cache;
    std::filesystem::path app;
};

Folders& folders()
{
    static Folders state;
    return state;
}

constexpr const char* kAppFolder = "quorvane-solitaire";
constexpr const char* kCacheFolder = "cache";
constexpr const char* kDefaultProfile = "default";

bool isNameChar(char c, bool allowDot)
{
    const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    return alnum || c == '-' || c == '_' || (allowDot && c == '.');
}

std::filesystem::path get(std::filesystem::path Folders::*field)
{
    std::lock_guard guard(folders().lock);
    return folders().*field;
}

void put(std::filesystem::path Folders::*field, std::filesystem::path value)
{
    std::lock_guard guard(folders().lock);
    folders().*field = std::move(value);
}
} // namespace

std::filesystem::path Paths::defaultRoot()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / kAppFolder;
    }
    const char* home = std::getenv("HOME");
    const std::filesystem::path base = home && *home ? std::filesystem::path(home) : std::filesystem::current_path();
    return base / ".local" / "share" / kAppFolder;
}

bool Paths::useProfile(const std::filesystem::path& root, const std::string& profile)
{
    const bool valid = !profile.empty() && std::ranges::all_of(profile, [](char c) { return isNameChar(c, false); });
    if (!valid) {
        return false;
    }
    const auto folder = (root.empty() ? defaultRoot() : root) / profile;
    setData(folder);
    setCache(folder / kCacheFolder);
    return true;
}

void Paths::setData(std::filesystem::path folder)
{
    put(&Folders::data, std::move(folder));
}

void Paths::setCache(std::filesystem::path folder)
{
    put(&Folders::cache, std::move(folder));
}

void Paths::setApp(std::filesystem::path folder)
{
    put(&Folders::app, std::move(folder));
}

std::filesystem::path Paths::data()
{
    auto folder = get(&Folders::data);
    return folder.empty() ? defaultRoot() / kDefaultProfile : folder;
}

std::filesystem::path Paths::cache()
{
    auto folder = get(&Folders::cache);
    return folder.empty() ? data() / kCacheFolder : folder;
}

std::filesystem::path Paths::app()
{
    return get(&Folders::app);
}

bool Paths::isPlainName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    return std::ranges::all_of(name, [](char c) { return isNameChar(c, true); });
}

std::filesystem::path Paths::below(const std::filesystem::path& folder, const std::string& relative)
{
    if (relative.empty() || relative.find('\0') != std::string::npos) {
        return {};
    }
    const std::filesystem::path rel(relative);
    if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) {
        return {};
    }
    for (const auto& part : rel) {
        if (part == "..") {
            return {};
        }
    }
    return folder / rel;
}

} // namespace quor::io
