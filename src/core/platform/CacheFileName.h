#pragma once

#include <cstddef>
#include <string>

namespace quor::core {

/// The name of the file that local storage keeps for an id, always directly in the cache folder.
/// A plain file name (the MD5 names of downloads, "currency.obj") is used as it stands, so files
/// stay where earlier runs put them; any other id (an address, a path, an empty or very long
/// text) never becomes a path: it is stored under the hex SHA-256 of the id, keeping a short
/// alphanumeric extension.
class CacheFileName {
public:
    static constexpr std::size_t MAX_PLAIN_BYTES = 128;
    static constexpr std::size_t MAX_EXTENSION_BYTES = 8;

    static std::string of(const std::string& id);
    /// Letters, digits, '.', '-' and '_', not starting with '.', at most MAX_PLAIN_BYTES long.
    static bool isPlain(const std::string& id);
    /// The last part of a path or address: what follows the last '/' or '\'.
    static std::string lastPart(const std::string& id);
};

} // namespace quor::core
