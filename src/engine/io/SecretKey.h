#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace quor::io {

/// The random key that secure stores are encrypted under, kept in a file that only its owner
/// may read. The file is made whole or not at all: written beside its place, then linked in
/// with a call that fails when another process made it first, whose key is then used.
class SecretKey {
public:
    static constexpr std::size_t kBytes = 32;
    using Bytes = std::array<std::uint8_t, kBytes>;

    /// The key in this file, made when there is none. A file of the wrong size is replaced by a
    /// new key (what it sealed is lost either way), and one that others may read is closed to
    /// them; both with a warning. nullopt when no key can be read or made.
    static std::optional<Bytes> loadOrCreate(const std::filesystem::path& file);
};

} // namespace quor::io
