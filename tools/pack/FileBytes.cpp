/*
 * Reads and writes whole files, with failures thrown as PackError naming the path. A write goes to
 * a temporary file in the target's folder and is then renamed over the target, so another worker
 * sees either the old content or the new, not a half-written file.
 */
#include "FileBytes.h"

#include "PackError.h"

#include <atomic>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace quor::pack {

namespace {

// Atomic, because threads of one process share it; the process id tells processes apart.
std::atomic<unsigned> temporaryCount{0};

} // namespace

std::string FileBytes::read(const std::filesystem::path& path)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) {
        throw PackError(path, "cannot be read: " + error.message());
    }
    // Checked before the buffer is allocated.
    if (size > MaxBytes) {
        throw PackError(path, "is larger than " + std::to_string(MaxBytes) + " bytes");
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes(size, '\0');
    // Fails too when the file has shrunk since its size was taken.
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) {
        throw PackError(path, "cannot be read");
    }
    return bytes;
}

void FileBytes::write(const std::filesystem::path& path, std::string_view bytes)
{
    std::error_code error;
    // An error here is not looked at: without the folder the stream cannot open, and the flush
    // below reports it.
    std::filesystem::create_directories(path.parent_path(), error);
    // Workers write side by side, so the temporary name carries both the process and a counter.
    const auto temporary = path.parent_path()
        / (path.filename().string() + ".tmp" + std::to_string(getpid()) + "_" + std::to_string(temporaryCount++));
    {
        // The inner block closes the file before it is renamed.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            throw PackError(path, "cannot be written");
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        throw PackError(path, "cannot be written: " + error.message());
    }
}

bool FileBytes::writeIfChanged(const std::filesystem::path& path, std::string_view bytes)
{
    std::error_code error;
    // Comparing sizes first avoids reading a file that must differ. An unchanged file keeps its
    // modification time.
    if (std::filesystem::is_regular_file(path, error) && std::filesystem::file_size(path, error) == bytes.size()
        && read(path) == bytes) {
        return false;
    }
    write(path, bytes);
    return true;
}

} // namespace quor::pack
