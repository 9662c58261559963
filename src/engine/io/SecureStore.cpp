#include "engine/io/SecureStore.h"

#include "engine/io/IoWarnings.h"
#include "engine/io/Paths.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace quor::io {

namespace {
constexpr std::string_view kMagic = "QSS1";
constexpr const char* kExtension = ".secure";
constexpr int kNonceBytes = 12;
constexpr int kTagBytes = 16;

std::map<std::string, std::shared_ptr<SecureStore>>& openStores()
{
    static std::map<std::string, std::shared_ptr<SecureStore>> stores;
    return stores;
}

struct CipherContext {
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context{EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free};
};

const unsigned char* bytesOf(std::string_view text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

unsigned char* bytesOf(std::string& text)
{
    return reinterpret_cast<unsigned char*>(text.data());
}

int sizeOf(std::string_view text)
{
    return static_cast<int>(text.size());
}
} // namespace

SecureStore::SecureStore(std::filesystem::path file, std::filesystem::path keyFile)
    : KeyValueStore(std::move(file)), _keyFile(std::move(keyFile))
{
}

SecureStore::~SecureStore()
{
    if (_key) {
        OPENSSL_cleanse(_key->data(), _key->size());
    }
}

std::shared_ptr<SecureStore> SecureStore::open(const std::string& name)
{
    if (!Paths::isPlainName(name)) {
        IoWarnings::warn("refused secure store name \"" + name + "\"");
        return nullptr;
    }
    return openFile(Paths::data() / (name + kExtension), Paths::data() / kKeyFile);
}

std::shared_ptr<SecureStore> SecureStore::openFile(
    const std::filesystem::path& file, const std::filesystem::path& keyFile)
{
    auto& stores = openStores();
    const auto key = file.lexically_normal().string();
    if (auto found = stores.find(key); found != stores.end()) {
        return found->second;
    }
    auto store = std::make_shared<SecureStore>(file, keyFile);
    store->load();
    stores.emplace(key, store);
    return store;
}

void SecureStore::closeAll()
{
    openStores().clear();
}

bool SecureStore::haveKey()
{
    if (!_key) {
        _key = SecretKey::loadOrCreate(_keyFile);
    }
    return _key.has_value();
}

std::string SecureStore::associatedData() const
{
    return std::string(kMagic) + file().filename().string();
}

std::optional<std::string> SecureStore::seal(const std::string& plain)
{
    CipherContext cipher;
    std::string out(kMagic);
    out.resize(kMagic.size() + kNonceBytes);
    auto* nonce = bytesOf(out) + kMagic.size();
    if (!haveKey() || !cipher.context || RAND_bytes(nonce, kNonceBytes) != 1) {
        return std::nullopt;
    }
    auto* context = cipher.context.get();
    const auto aad = associatedData();
    int length = 0;
    std::string sealed(plain.size() + kTagBytes, '\0');
    const bool ok = EVP_EncryptInit_ex(context, EVP_aes_256_gcm(), nullptr, _key->data(), nonce) == 1
        && EVP_EncryptUpdate(context, nullptr, &length, bytesOf(aad), sizeOf(aad)) == 1
        && EVP_EncryptUpdate(context, bytesOf(sealed), &length, bytesOf(plain), sizeOf(plain)) == 1
        && EVP_EncryptFinal_ex(context, bytesOf(sealed) + length, &length) == 1
        && EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_GET_TAG, kTagBytes, bytesOf(sealed) + plain.size()) == 1;
    if (!ok) {
        return std::nullopt;
    }
    return out + sealed;
}

std::optional<std::string> SecureStore::unseal(const std::string& stored)
{
    const auto header = kMagic.size() + kNonceBytes;
    if (stored.size() < header + kTagBytes || !std::string_view(stored).starts_with(kMagic) || !haveKey()) {
        return std::nullopt;
    }
    CipherContext cipher;
    if (!cipher.context) {
        return std::nullopt;
    }
    auto* context = cipher.context.get();
    const std::string_view nonce(stored.data() + kMagic.size(), kNonceBytes);
    const std::string_view body(stored.data() + header, stored.size() - header - kTagBytes);
    std::string tag = stored.substr(stored.size() - kTagBytes);
    const auto aad = associatedData();
    std::string plain(body.size(), '\0');
    int length = 0;
    const bool ok = EVP_DecryptInit_ex(context, EVP_aes_256_gcm(), nullptr, _key->data(), bytesOf(nonce)) == 1
        && EVP_DecryptUpdate(context, nullptr, &length, bytesOf(aad), sizeOf(aad)) == 1
        && EVP_DecryptUpdate(context, bytesOf(plain), &length, bytesOf(body), sizeOf(body)) == 1
        && EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_SET_TAG, kTagBytes, bytesOf(tag)) == 1
        && EVP_DecryptFinal_ex(context, bytesOf(plain) + length, &length) == 1;
    if (!ok) {
        OPENSSL_cleanse(plain.data(), plain.size());
        return std::nullopt;
    }
    return plain;
}

} // namespace quor::io
