/*
 * Reads, replaces, removes and lists files with blocking POSIX calls, handing failures back as
 * values instead of throwing them on purpose. Reading copies the file in chunks under a size
 * limit. Replacing builds the new content under a hidden temporary name and moves it into place,
 * and listing recognises such names and leaves them out. The only state shared between calls is
 * the atomic counter that numbers the temporaries.
 */
#include "engine/io/FileOps.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quor::io {

namespace {
// The process umask is taken off this: with a umask of 022 the file ends up 0644.
constexpr mode_t kSharedMode = 0666;
constexpr mode_t kOwnerOnlyMode = 0600;
constexpr const char* kTemporaryMark = ".tmp-";
constexpr std::size_t kReadChunk = std::size_t{64} << 10;

/// Closes a descriptor on every path out of a function.
class Descriptor {
public:
    explicit Descriptor(int fd) : _fd(fd) { }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { close(); }

    int get() const { return _fd; }
    bool valid() const { return _fd >= 0; }
    /// The errno of close(), which reports late write failures on some file systems.
    int close()
    {
        if (_fd < 0) {
            return 0;
        }
        const int result = ::close(_fd);
        // Forgotten even when close() failed, so a later call or the destructor does nothing and
        // cannot close a number the system has since given to another file.
        _fd = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int _fd;
};

// write() may take fewer bytes than offered: of 10 bytes it may take 6, and the next turn offers
// the remaining 4. Returns 0 or the errno of the failed call; empty input writes nothing and
// succeeds.
int writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// The temporary shares the target's folder because rename() cannot cross file systems. The process
// id tells processes apart and the counter tells calls apart: the third call in process 812, made
// for save.dat, gives .save.dat.tmp-812-2.
std::filesystem::path temporaryBeside(const std::filesystem::path& file)
{
    static std::atomic<unsigned> counter{0};
    const auto name = "." + file.filename().string() + kTemporaryMark + std::to_string(::getpid()) + "-"
        + std::to_string(counter.fetch_add(1));
    return file.parent_path() / name;
}

/// A write in progress, or one that a crash cut short.
bool isTemporaryName(const std::string& name)
{
    // Both parts must match: .save.dat.tmp-812-2 is a temporary, while notes.tmp-1 has no leading
    // dot and is listed as an ordinary file.
    return name.starts_with('.') && name.find(kTemporaryMark) != std::string::npos;
}

int syncFolder(const std::filesystem::path& folder)
{
    // A bare file name has an empty parent path, which stands for the current folder.
    Descriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.valid()) {
        return errno;
    }
    return ::fsync(dir.get()) == 0 ? 0 : errno;
}

std::optional<FileError> makeFolder(const std::filesystem::path& folder)
{
    if (folder.empty()) {
        return std::nullopt;
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        return FileOps::fromErrno(error.value(), "cannot create folder", folder);
    }
    return std::nullopt;
}
} // namespace

FileError FileOps::fromErrno(int code, const std::string& what, const std::filesystem::path& file)
{
    FileError error;
    error.code = code;
    error.message = what + " " + file.string() + ": " + std::strerror(code);
    switch (code) {
    case ENOENT:
    case ENOTDIR:
        error.kind = FileErrorKind::Missing;
        break;
    case EACCES:
    case EPERM:
    case EROFS:
        error.kind = FileErrorKind::Denied;
        break;
    case EISDIR:
        error.kind = FileErrorKind::NotAFile;
        break;
    default:
        error.kind = FileErrorKind::Failed;
    }
    return error;
}

FileRead FileOps::readWhole(const std::filesystem::path& file, std::size_t maxBytes)
{
    FileRead result;
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) {
        result.error = fromErrno(errno, "cannot read", file);
        return result;
    }
    struct stat info { };
    if (::fstat(fd.get(), &info) != 0) {
        result.error = fromErrno(errno, "cannot read", file);
        return result;
    }
    // Opening a folder for reading succeeds, so the type is checked here, on the open descriptor
    // and not on the path, which may name something else by now.
    if (!S_ISREG(info.st_mode)) {
        result.error = FileError{FileErrorKind::NotAFile, 0, "not a file: " + file.string()};
        return result;
    }
    const auto tooLarge = FileError{FileErrorKind::TooLarge, 0, "file too large: " + file.string()};
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        result.error = tooLarge;
        return result;
    }
    // The size is a hint only: the file may grow or shrink while it is read.
    result.bytes.reserve(static_cast<std::size_t>(info.st_size));
    std::string chunk(kReadChunk, '\0');
    for (;;) {
        const ssize_t got = ::read(fd.get(), chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            result.bytes.clear();
            result.error = fromErrno(errno, "cannot read", file);
            return result;
        }
        if (got == 0) {
            return result;
        }
        // Checked before each append, since the file can outgrow its first size: with a limit of
        // 100, 90 bytes held and 20 more read, 110 is refused and no bytes are returned. Exactly
        // 100 passes.
        if (result.bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
            result.bytes.clear();
            result.error = tooLarge;
            return result;
        }
        result.bytes.append(chunk.data(), static_cast<std::size_t>(got));
    }
}

std::optional<FileError> FileOps::replace(const std::filesystem::path& file, std::string_view bytes, FileAccess access)
{
    if (file.filename().empty()) {
        return FileError{FileErrorKind::NotAFile, 0, "not a file name: " + file.string()};
    }
    if (auto error = makeFolder(file.parent_path())) {
        return error;
    }
    const auto temporary = temporaryBeside(file);
    const mode_t mode = access == FileAccess::OwnerOnly ? kOwnerOnlyMode : kSharedMode;
    // O_EXCL refuses a name that already exists. Giving the mode at creation means an owner-only
    // file has no wider permissions even while it is being written.
    Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (!fd.valid()) {
        return fromErrno(errno, "cannot write", file);
    }
    // Takes the code as an argument because close() and unlink() may overwrite errno.
    auto fail = [&](int code) {
        fd.close();
        ::unlink(temporary.c_str());
        return fromErrno(code, "cannot write", file);
    };
    if (int code = writeAll(fd.get(), bytes)) {
        return fail(code);
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the target's
    // name on incomplete content.
    if (::fsync(fd.get()) != 0) {
        return fail(errno);
    }
    if (int code = fd.close()) {
        return fail(code);
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        return fail(errno);
    }
    // The rename has already happened, so a failure here leaves the new content in place and no
    // temporary to unlink; only its survival of a crash is not assured.
    if (int code = syncFolder(file.parent_path())) {
        return fromErrno(code, "cannot flush the folder of", file);
    }
    return std::nullopt;
}

std::optional<FileError> FileOps::remove(const std::filesystem::path& file)
{
    if (::unlink(file.c_str()) != 0 && errno != ENOENT) {
        return fromErrno(errno, "cannot remove", file);
    }
    return std::nullopt;
}

FileListing FileOps::list(const std::filesystem::path& folder)
{
    FileListing listing;
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) {
        listing.error = fromErrno(error.value(), "cannot list", folder);
        return listing;
    }
    for (; entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        std::error_code ignored;
        auto name = entries->path().filename().string();
        // An entry that cannot be examined, for instance because it was just deleted, is left out
        // without failing the listing.
        if (entries->is_regular_file(ignored) && !isTemporaryName(name)) {
            listing.names.push_back(std::move(name));
        }
    }
    // A failed increment ends the loop too, so the partial list is dropped instead of passing for
    // a complete one.
    if (error) {
        listing.names.clear();
        listing.error = fromErrno(error.value(), "cannot list", folder);
        return listing;
    }
    std::ranges::sort(listing.names);
    return listing;
}

} // namespace quor::io
