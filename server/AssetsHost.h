#pragma once

#include "server/Exchange.h"

#include <filesystem>
#include <string>
#include <vector>

namespace quor::server {

/// Serves the files of the content pack by their names, and nothing outside its folder: no
/// "..", no hidden names, no symbolic link that leads out.
class AssetsHost {
public:
    /// A file larger than this is not served: the pack holds no such file.
    static constexpr std::uintmax_t MaxFileBytes = 64ULL * 1024 * 1024;

    explicit AssetsHost(std::filesystem::path folder);

    /// segments are the path below the assets prefix, already decoded.
    Reply get(const std::vector<std::string>& segments) const;
    static std::string contentType(const std::filesystem::path& file);

private:
    std::filesystem::path _folder;
};

} // namespace quor::server
