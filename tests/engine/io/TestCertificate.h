#pragma once

#include <filesystem>

namespace quor::io::test {

/// A self-signed certificate for "localhost" and 127.0.0.1 and its key, written as PEM files;
/// the certificate is its own authority.
struct TestCertificate {
    std::filesystem::path certificate;
    std::filesystem::path key;

    /// Makes both files in folder. False when OpenSSL refused a step.
    bool make(const std::filesystem::path& folder);
};

} // namespace quor::io::test
