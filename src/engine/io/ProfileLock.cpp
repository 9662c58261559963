#include "engine/io/ProfileLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace quor::io {

namespace {
constexpr const char* lockName = "profile.lock";
constexpr auto folderMode = std::filesystem::perms::owner_all;
} // namespace

std::unique_ptr<ProfileLock> ProfileLock::acquire(const std::filesystem::path& folder)
{
    std::unique_ptr<ProfileLock> lock(new ProfileLock);
    std::error_code failed;
    std::filesystem::create_directories(folder, failed);
    if (failed) {
        lock->_error = "cannot make the profile folder " + folder.string() + ": " + failed.message();
        return lock;
    }
    std::filesystem::permissions(folder, folderMode, failed);

    const auto file = folder / lockName;
    const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor < 0) {
        lock->_error = "cannot open " + file.string() + ": " + std::strerror(errno);
        return lock;
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const bool taken = errno == EWOULDBLOCK;
        lock->_error = taken ? "the profile in " + folder.string() + " is in use by another game"
                             : "cannot lock " + file.string() + ": " + std::strerror(errno);
        ::close(descriptor);
        return lock;
    }
    lock->_descriptor = descriptor;
    return lock;
}

ProfileLock::~ProfileLock()
{
    if (_descriptor >= 0) {
        ::close(_descriptor);
    }
}

} // namespace quor::io
