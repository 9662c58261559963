#include "server/Secrets.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace quor::server {
namespace {
constexpr std::size_t TokenBytes = 32;
constexpr std::size_t HashBytes = 32;
// scrypt costs: about 16 MiB and a few tens of milliseconds a sign-in on this machine.
constexpr std::uint64_t ScryptN = 1U << 14U;
constexpr std::uint64_t ScryptR = 8;
constexpr std::uint64_t ScryptP = 1;
constexpr std::uint64_t ScryptMaxMemory = 64ULL * 1024 * 1024;

const unsigned char* bytesOf(std::string_view text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}
} // namespace

std::string Secrets::randomBytes(std::size_t count)
{
    std::string bytes(count, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(count)) != 1)
        throw std::runtime_error("no secure random bytes");
    return bytes;
}

std::string Secrets::newToken()
{
    return hex(randomBytes(TokenBytes));
}

std::string Secrets::passphraseHash(std::string_view passphrase, std::string_view salt)
{
    std::string hash(HashBytes, '\0');
    const int ok = EVP_PBE_scrypt(passphrase.data(), passphrase.size(), bytesOf(salt), salt.size(), ScryptN, ScryptR,
        ScryptP, ScryptMaxMemory, reinterpret_cast<unsigned char*>(hash.data()), hash.size());
    if (ok != 1)
        throw std::runtime_error("scrypt refused its parameters");
    return hash;
}

std::string Secrets::sha256(std::string_view text)
{
    std::string digest(EVP_MAX_MD_SIZE, '\0');
    unsigned int length = 0;
    if (EVP_Digest(
            text.data(), text.size(), reinterpret_cast<unsigned char*>(digest.data()), &length, EVP_sha256(), nullptr)
        != 1)
        throw std::runtime_error("no SHA-256 digest");
    digest.resize(length);
    return digest;
}

bool Secrets::sameSecret(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string Secrets::hex(std::string_view bytes)
{
    static constexpr std::string_view Digits = "0123456789abcdef";
    constexpr unsigned HighShift = 4;
    constexpr unsigned LowMask = 0x0F;
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        text += Digits[byte >> HighShift];
        text += Digits[byte & LowMask];
    }
    return text;
}

} // namespace quor::server
