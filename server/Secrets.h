#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quor::server {

/// The few cryptographic steps the server takes, over OpenSSL. Every function throws
/// std::runtime_error when OpenSSL refuses, which only a broken installation makes it do.
class Secrets {
public:
    /// count bytes from the system's secure random source.
    static std::string randomBytes(std::size_t count);
    /// A random token of printable characters, safe in a query value.
    static std::string newToken();
    /// The scrypt hash of a passphrase under a salt; slow on purpose.
    static std::string passphraseHash(std::string_view passphrase, std::string_view salt);
    static std::string sha256(std::string_view text);
    /// Compares in a time that does not depend on where the texts differ.
    static bool sameSecret(std::string_view a, std::string_view b);
    static std::string hex(std::string_view bytes);
};

} // namespace quor::server
