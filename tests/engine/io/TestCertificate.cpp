/*
 * Makes a short-lived self-signed certificate with OpenSSL and writes it and its private key as
 * PEM files. A new P-256 key is generated, the certificate's fields and extensions are filled in,
 * and the same key signs the result. Signing has to come last because the signature covers
 * everything set before it.
 */
#include "TestCertificate.h"

#include <cstdio>
#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

namespace quor::io::test {

namespace {
constexpr long kValidSeconds = 24L * 60 * 60;

bool addExtension(X509* cert, int nid, const char* value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // The certificate stands as both issuer and subject. The "hash" extension is computed from the
    // subject's public key, so that key must be set before this runs.
    X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
    std::unique_ptr<X509_EXTENSION, decltype(&X509_EXTENSION_free)> extension(
        X509V3_EXT_conf_nid(nullptr, &context, nid, value), X509_EXTENSION_free);
    // X509_add_ext stores a copy, so the extension made here is still freed on return. A value
    // OpenSSL cannot parse gives null and so false.
    return extension && X509_add_ext(cert, extension.get(), -1) == 1;
}

template <class Write> bool writePem(const std::filesystem::path& file, Write write)
{
    // unique_ptr does not call its deleter on null, so a file that cannot be opened simply gives
    // false.
    std::unique_ptr<FILE, decltype(&std::fclose)> out(std::fopen(file.c_str(), "w"), std::fclose);
    return out && write(out.get()) == 1;
}
} // namespace

bool TestCertificate::make(const std::filesystem::path& folder)
{
    certificate = folder / "server.crt";
    key = folder / "server.key";
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pkey(EVP_EC_gen("P-256"), EVP_PKEY_free);
    std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), X509_free);
    if (!pkey || !cert) {
        return false;
    }
    // The version field counts from zero: 2 means X.509 version 3, the version that allows
    // extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    // Starting a day in the past keeps the certificate valid for a peer whose clock runs somewhat
    // behind.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -kValidSeconds);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), kValidSeconds);
    X509_set_pubkey(cert.get(), pkey.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(
        name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
    X509_set_issuer_name(cert.get(), name);
    const bool ok = addExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE")
        && addExtension(cert.get(), NID_key_usage, "critical,digitalSignature,keyCertSign")
        && addExtension(cert.get(), NID_subject_key_identifier, "hash")
        && addExtension(cert.get(), NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1")
        && X509_sign(cert.get(), pkey.get(), EVP_sha256()) > 0;
    return ok && writePem(certificate, [&](FILE* out) { return PEM_write_X509(out, cert.get()); })
        && writePem(key,
            [&](FILE* out) { return PEM_write_PrivateKey(out, pkey.get(), nullptr, nullptr, 0, nullptr, nullptr); });
}

} // namespace quor::io::test
