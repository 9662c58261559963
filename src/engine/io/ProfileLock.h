#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace quor::io {

/// Keeps a profile's data folder for one running game. A second game started on the same profile
/// cannot take it and says so, instead of two processes writing the same files. The lock goes with
/// the process, so a game that was killed leaves nothing to clean up.
class ProfileLock {
public:
    /// Takes the folder's lock, making the folder when it is missing. On failure, error() says why
    /// in one line, and holds() is false.
    static std::unique_ptr<ProfileLock> acquire(const std::filesystem::path& folder);

    ~ProfileLock();
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

    bool holds() const { return _descriptor >= 0; }
    const std::string& error() const { return _error; }

private:
    ProfileLock() = default;

    int _descriptor = -1;
    std::string _error;
};

} // namespace quor::io
