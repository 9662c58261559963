#pragma once

#include "engine/io/FileError.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quor::io {

/// Whole-file reads and writes, on a small pool of worker threads.
/// Completions run on the game thread, from MainQueue::drain(); until a completion is posted the
/// work counts as outside (MainQueue::beginOutside), so a virtual clock waits for it.
/// Operations on one path run in the order they were asked, synchronous ones included, and their
/// completions arrive in that order. At most maxConcurrentReads() reads run at once.
/// A write replaces the file atomically: a temporary file in the same folder is written, flushed
/// to the disk and renamed over the old one, and the folder is flushed, so that a crash leaves the
/// old content or the new one. Missing folders are created.
class Files {
public:
    static constexpr std::size_t kDefaultMaxBytes = std::size_t{256} << 20;

    using ReadDone = std::function<void(const FileRead&)>;
    using WriteDone = std::function<void(const std::optional<FileError>&)>;
    using ListDone = std::function<void(const FileListing&)>;

    static void read(const std::filesystem::path& file, ReadDone done, std::size_t maxBytes = kDefaultMaxBytes);
    /// done may be empty. bytes are copied before the call returns.
    static void write(const std::filesystem::path& file, std::string bytes, WriteDone done = {},
        FileAccess access = FileAccess::Shared);
    /// Removing a file that is not there is not an error.
    static void remove(const std::filesystem::path& file, WriteDone done = {});
    /// The regular files directly in a folder, leaving out the temporaries of unfinished writes.
    static void list(const std::filesystem::path& folder, ListDone done);

    /// The same on the calling thread, for start-up and for stores whose writes must be on disk
    /// when the call returns. They wait for earlier operations on the same path.
    static FileRead readSync(const std::filesystem::path& file, std::size_t maxBytes = kDefaultMaxBytes);
    static std::optional<FileError> writeSync(
        const std::filesystem::path& file, std::string_view bytes, FileAccess access = FileAccess::Shared);
    static std::optional<FileError> removeSync(const std::filesystem::path& file);
    static FileListing listSync(const std::filesystem::path& folder);

    /// Clamped to 1 .. the number of workers.
    static void setMaxConcurrentReads(int count);
    static int maxConcurrentReads();
    /// Blocks until every operation asked so far has run; their completions may still wait in
    /// the main queue. For shutdown and tests.
    static void waitIdle();
};

} // namespace quor::io
