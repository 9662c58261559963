#include "engine/io/SecretKey.h"

#include "engine/io/FileOps.h"
#include "engine/io/IoWarnings.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace quor::io {

namespace {
constexpr mode_t kOwnerOnly = 0600;
constexpr mode_t kOthersBits = 0077;

std::optional<SecretKey::Bytes> randomKey()
{
    SecretKey::Bytes key{};
    if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1) {
        return std::nullopt;
    }
    return key;
}

std::string_view view(const SecretKey::Bytes& key)
{
    return {reinterpret_cast<const char*>(key.data()), key.size()};
}

enum class Found { Key, Missing, Damaged, Failed };

Found readKey(const std::filesystem::path& file, SecretKey::Bytes& key)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        return errno == ENOENT ? Found::Missing : Found::Failed;
    }
    struct stat info { };
    if (::fstat(fd, &info) == 0 && (info.st_mode & kOthersBits) != 0) {
        IoWarnings::warn("secret key " + file.string() + " was readable by others; closing it to them");
        ::fchmod(fd, kOwnerOnly);
    }
    std::array<std::uint8_t, SecretKey::kBytes + 1> buffer{};
    ssize_t got = 0;
    do {
        got = ::read(fd, buffer.data(), buffer.size());
    } while (got < 0 && errno == EINTR);
    ::close(fd);
    if (got != static_cast<ssize_t>(SecretKey::kBytes)) {
        OPENSSL_cleanse(buffer.data(), buffer.size());
        return got < 0 ? Found::Failed : Found::Damaged;
    }
    std::copy_n(buffer.begin(), SecretKey::kBytes, key.begin());
    OPENSSL_cleanse(buffer.data(), buffer.size());
    return Found::Key;
}

/// Links a fully written key file into place; false when one is already there.
bool createExclusively(const std::filesystem::path& file, const SecretKey::Bytes& key)
{
    const auto written = file.parent_path() / ("." + file.filename().string() + ".new-" + std::to_string(::getpid()));
    if (FileOps::replace(written, view(key), FileAccess::OwnerOnly)) {
        return false;
    }
    const bool linked = ::link(written.c_str(), file.c_str()) == 0;
    ::unlink(written.c_str());
    return linked;
}
} // namespace

std::optional<SecretKey::Bytes> SecretKey::loadOrCreate(const std::filesystem::path& file)
{
    Bytes key{};
    switch (readKey(file, key)) {
    case Found::Key:
        return key;
    case Found::Failed:
        IoWarnings::warn("secret key " + file.string() + " cannot be read");
        return std::nullopt;
    case Found::Damaged: {
        IoWarnings::warn("secret key " + file.string() + " is damaged; making a new one");
        auto fresh = randomKey();
        if (!fresh || FileOps::replace(file, view(*fresh), FileAccess::OwnerOnly)) {
            return std::nullopt;
        }
        return fresh;
    }
    case Found::Missing:
        break;
    }
    auto fresh = randomKey();
    if (!fresh) {
        return std::nullopt;
    }
    if (createExclusively(file, *fresh)) {
        return fresh;
    }
    OPENSSL_cleanse(fresh->data(), fresh->size());
    if (readKey(file, key) == Found::Key) {
        return key;
    }
    IoWarnings::warn("secret key " + file.string() + " cannot be made");
    return std::nullopt;
}

} // namespace quor::io
