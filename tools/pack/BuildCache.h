#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quor::pack {

/// Results of earlier builds, under keys made from digests of everything that shaped them. An entry
/// never changes once written, so workers share the cache without locks.
class BuildCache {
public:
    explicit BuildCache(std::filesystem::path folder);

    std::optional<std::string> find(const std::string& key, std::string_view suffix) const;
    void store(const std::string& key, std::string_view suffix, std::string_view bytes) const;
    const std::filesystem::path& folder() const { return _folder; }

private:
    std::filesystem::path path(const std::string& key, std::string_view suffix) const;

    std::filesystem::path _folder;
};

} // namespace quor::pack
