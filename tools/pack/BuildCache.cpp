/*
 * Keeps build results as plain files, one for each key and suffix. find() and store() both go
 * through path(), so they agree on where an entry lies: key "ab12" with suffix ".png" is
 * "objects/ab/ab12.png" in the cache folder.
 */
#include "BuildCache.h"

#include "FileBytes.h"

namespace quor::pack {

namespace {

/// Entries are spread over folders named by the first digits of their keys.
constexpr std::size_t FolderDigits = 2;

} // namespace

BuildCache::BuildCache(std::filesystem::path folder) : _folder(std::move(folder))
{
}

std::optional<std::string> BuildCache::find(const std::string& key, std::string_view suffix) const
{
    const auto file = path(key, suffix);
    std::error_code error;
    // An absent entry is an ordinary miss, but one that exists and cannot be read throws
    // PackError.
    if (!std::filesystem::is_regular_file(file, error)) {
        return std::nullopt;
    }
    return FileBytes::read(file);
}

void BuildCache::store(const std::string& key, std::string_view suffix, std::string_view bytes) const
{
    FileBytes::write(path(key, suffix), bytes);
}

std::filesystem::path BuildCache::path(const std::string& key, std::string_view suffix) const
{
    return _folder / "objects" / key.substr(0, FolderDigits) / (key + std::string(suffix));
}

} // namespace quor::pack
