#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace quor::pack {

/// One illustration of an icon set: its SVG body and the box it is drawn in.
struct Icon {
    std::string body;
    double width = 0;
    double height = 0;
    bool hFlip = false;
    bool vFlip = false;
};

/// The illustrations of the installed icon sets, by prefix and name. A set's file is read on the
/// first request for one of its icons; requests may come from any thread.
class IconSet {
public:
    explicit IconSet(std::map<std::string, std::filesystem::path> files);

    bool hasPrefix(const std::string& prefix) const { return _files.contains(prefix); }
    /// Nothing when the set has no such icon; throws PackError naming the set's file when it cannot be read.
    std::optional<Icon> find(const std::string& prefix, const std::string& name);

private:
    using Icons = std::map<std::string, Icon, std::less<>>;
    static Icons load(const std::filesystem::path& file);

    std::map<std::string, std::filesystem::path> _files;
    std::map<std::string, Icons> _loaded;
    std::mutex _mutex;
};

} // namespace quor::pack
