#pragma once

#include "engine/io/FileError.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace quor::io {

/// The blocking file operations behind Files, on whatever thread calls them.
class FileOps {
public:
    static FileRead readWhole(const std::filesystem::path& file, std::size_t maxBytes);
    /// Writes a temporary file beside the target, flushes it, renames it over the target and
    /// flushes the folder. The temporary file is removed again when any step fails.
    static std::optional<FileError> replace(
        const std::filesystem::path& file, std::string_view bytes, FileAccess access);
    static std::optional<FileError> remove(const std::filesystem::path& file);
    static FileListing list(const std::filesystem::path& folder);
    /// A FileError of the given errno, its kind chosen from it.
    static FileError fromErrno(int code, const std::string& what, const std::filesystem::path& file);
};

} // namespace quor::io
