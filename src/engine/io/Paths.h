#pragma once

#include <filesystem>
#include <string>

namespace quor::io {

/// The folders the game reads and writes: the profile's data folder, its cache folder and the
/// read-only application directory (the content pack). Set once at start from the command line,
/// and by tests; nothing here creates a folder until a file is written into it.
class Paths {
public:
    /// $XDG_DATA_HOME/quorvane-solitaire, or ~/.local/share/quorvane-solitaire without it.
    static std::filesystem::path defaultRoot();
    /// Points data() at root/profile and cache() at root/profile/cache. An empty root means
    /// defaultRoot(). A profile name is letters, digits, '-' and '_' only: false otherwise.
    static bool useProfile(const std::filesystem::path& root, const std::string& profile);

    static void setData(std::filesystem::path folder);
    static void setCache(std::filesystem::path folder);
    static void setApp(std::filesystem::path folder);

    /// Until set: the profile "default" under defaultRoot(), and its cache.
    static std::filesystem::path data();
    static std::filesystem::path cache();
    static std::filesystem::path app();

    /// True for a plain file name of letters, digits, '.', '-' and '_' that is not "." or "..".
    static bool isPlainName(const std::string& name);
    /// A relative path below folder, or empty when it would leave it (absolute, "..", empty).
    static std::filesystem::path below(const std::filesystem::path& folder, const std::string& relative);
};

} // namespace quor::io
