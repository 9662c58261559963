/*
 * Computes digests through OpenSSL and gathers the parts of cache keys. KeyBuilder only collects
 * text; hashing happens when key() is called, so the order of the add() calls shapes the key.
 */
#include "Digest.h"

#include <openssl/evp.h>

#include <array>
#include <fmt/core.h>
#include <memory>
#include <stdexcept>

namespace quor::pack {

namespace {

std::string hexDigest(const EVP_MD* kind, std::string_view bytes)
{
    // The unique_ptr frees the context on the throwing path too.
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (!context || EVP_DigestInit_ex(context.get(), kind, nullptr) != 1
        || EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) != 1
        || EVP_DigestFinal_ex(context.get(), digest.data(), &length) != 1) {
        throw std::runtime_error("digest failed");
    }
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // Two digits per byte, with a leading zero: 10 becomes "0a". Without it, the length of the
        // text would vary.
        hex += fmt::format("{:02x}", digest[i]);
    }
    return hex;
}

} // namespace

std::string Digest::md5(std::string_view bytes)
{
    return hexDigest(EVP_md5(), bytes);
}

std::string Digest::sha256(std::string_view bytes)
{
    return hexDigest(EVP_sha256(), bytes);
}

KeyBuilder& KeyBuilder::add(std::string_view part)
{
    // "ab" is stored as "2:ab".
    _text += std::to_string(part.size());
    _text += ':';
    _text += part;
    return *this;
}

KeyBuilder& KeyBuilder::add(double number)
{
    // Numbers are framed as their text, so 1.5 and the string "1.5" add the same part.
    return add(fmt::format("{}", number));
}

} // namespace quor::pack
