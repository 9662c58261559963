#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quor::pack {

/// Whole-file reads and writes for the builder. A write goes to a temporary file first and is renamed
/// into place, so an interrupted build never leaves half a file that a later build would trust.
class FileBytes {
public:
    /// Refuses files above this size: no content source or output comes near it.
    static constexpr std::uintmax_t MaxBytes = 256u << 20;

    /// Throws PackError naming the file when it is missing, unreadable or too large.
    static std::string read(const std::filesystem::path& path);
    static void write(const std::filesystem::path& path, std::string_view bytes);
    /// Writes only when the file is missing or holds other bytes; returns whether it wrote.
    static bool writeIfChanged(const std::filesystem::path& path, std::string_view bytes);
};

} // namespace quor::pack
