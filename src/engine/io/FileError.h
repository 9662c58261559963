#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quor::io {

enum class FileErrorKind {
    Missing,  ///< no such file or folder
    Denied,   ///< the file exists but this user may not read or write it
    NotAFile, ///< a folder where a file was expected, or the reverse
    TooLarge, ///< longer than the limit the caller gave
    Failed,   ///< any other failure of the system
};

/// Why a file operation failed. code is the system's errno, 0 when there is none.
struct FileError {
    FileErrorKind kind = FileErrorKind::Failed;
    int code = 0;
    std::string message;
};

/// The content of a whole file, or why it could not be read.
struct FileRead {
    std::string bytes;
    std::optional<FileError> error;

    bool ok() const { return !error; }
};

/// The names of the files directly in a folder, sorted, or why it could not be listed.
struct FileListing {
    std::vector<std::string> names;
    std::optional<FileError> error;

    bool ok() const { return !error; }
};

/// Who may read a file that is written: everyone the umask allows, or its owner only.
enum class FileAccess { Shared, OwnerOnly };

} // namespace quor::io
