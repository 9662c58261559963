/*
 * Turns an id into a file name in one of two ways: an id that passes the plain test is returned
 * unchanged, and any other becomes its hex digest joined to the extension found in its last part.
 * No state is kept.
 */
#include "core/platform/CacheFileName.h"

#include "engine/io/Paths.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>

namespace quor::core {

namespace {
std::string hexSha256(const std::string& text)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1) {
        length = 0;
    }
    static constexpr std::string_view hexDigits = "0123456789abcdef";
    constexpr unsigned highNibble = 4;
    constexpr unsigned lowMask = 0x0f;
    std::string hex;
    hex.reserve(std::size_t{length} * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: the byte 0xa7 gives 0xa7 >> 4 = 10, 'a', then 0xa7 & 0x0f = 7, '7'.
        hex += hexDigits[digest[i] >> highNibble];
        hex += hexDigits[digest[i] & lowMask];
    }
    return hex;
}

/// ".png" for ".../picture.png"; empty when the id has no short alphanumeric extension.
std::string extensionOf(const std::string& id)
{
    const auto last = CacheFileName::lastPart(id);
    const auto dot = last.rfind('.');
    if (dot == std::string::npos || dot == 0) {
        return {};
    }
    const auto extension = last.substr(dot + 1);
    // For "picture.png?v=2" the candidate is "png?v=2": its 7 bytes are short enough, but '?' and
    // '=' are not alphanumeric, so no extension is kept.
    const bool shortEnough = !extension.empty() && extension.size() <= CacheFileName::MAX_EXTENSION_BYTES;
    const bool alphanumeric = std::ranges::all_of(
        extension, [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
    return shortEnough && alphanumeric ? "." + extension : std::string{};
}
} // namespace

bool CacheFileName::isPlain(const std::string& id)
{
    // Refusing a leading dot also rules out "." and "..", which name folders.
    return id.size() <= MAX_PLAIN_BYTES && !id.starts_with('.') && io::Paths::isPlainName(id);
}

std::string CacheFileName::of(const std::string& id)
{
    if (isPlain(id)) {
        return id;
    }
    return hexSha256(id) + extensionOf(id);
}

std::string CacheFileName::lastPart(const std::string& id)
{
    const auto slash = id.find_last_of("/\\");
    return slash == std::string::npos ? id : id.substr(slash + 1);
}

} // namespace quor::core
