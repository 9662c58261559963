#pragma once

#include "engine/io/KeyValueStore.h"
#include "engine/io/SecretKey.h"

namespace quor::io {

/// A key/value store for secrets such as the player's access token, encrypted on disk with
/// AES-256-GCM under the profile's random key (SecretKey, "secrets.key" in the data folder).
/// Each write seals the whole store under a fresh nonce, bound to the store's name, so a file
/// altered, cut short or copied in from another store reads as empty, with a warning. Nothing
/// stored here is ever in a file in the clear. Otherwise as KeyValueStore.
class SecureStore : public KeyValueStore {
public:
    static constexpr const char* kKeyFile = "secrets.key";

    /// The store "<name>.secure" of the profile's data folder.
    static std::shared_ptr<SecureStore> open(const std::string& name);
    /// A store in this file, under the key in keyFile.
    static std::shared_ptr<SecureStore> openFile(
        const std::filesystem::path& file, const std::filesystem::path& keyFile);
    static void closeAll();

    SecureStore(std::filesystem::path file, std::filesystem::path keyFile);
    ~SecureStore() override;

protected:
    std::optional<std::string> seal(const std::string& plain) override;
    std::optional<std::string> unseal(const std::string& stored) override;
    bool ownerOnly() const override { return true; }

private:
    bool haveKey();
    std::string associatedData() const;

    std::filesystem::path _keyFile;
    std::optional<SecretKey::Bytes> _key;
};

} // namespace quor::io
