#pragma once

#include "core/service/AuthenticationParam.h"
#include "core/social/SocialNetworkUser.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace quor::io {
class KeyValueStore;
class SecureStore;
} // namespace quor::io

namespace quor::core {

/// The player's login record, kept on the device so that a signed-in player stays signed in
/// across launches. The access token lives in the encrypted store of the same name and is never
/// logged; the other fields in the plain store. Every setter saves all fields at once.
class Authentication {
public:
    static constexpr const char* USERID = "userid";
    static constexpr const char* ACCESS_TOKEN = "accessToken";
    static constexpr const char* EXPIRE_DATE = "expireDate";
    static constexpr const char* DISPLAY_NAME = "displayName";
    static constexpr const char* LOGIN_NETWORK = "loginNetwork";
    static constexpr const char* SNID = "snid";
    static constexpr const char* SNINFO = "sninfo";
    static constexpr const char* DEFAULT_UID = "User 1";
    static constexpr const char* UNKNOWN_GENDER = "unknown";
    static constexpr std::size_t FIELD_COUNT = 7;

    /// Opens the stores of that name in the profile's data folder and loads the record.
    explicit Authentication(std::string storageDomain);
    /// Over stores of the caller's; for tests.
    Authentication(std::shared_ptr<io::KeyValueStore> store, std::shared_ptr<io::KeyValueStore> secrets);

    /// Log every field loaded or saved (the token by its key only).
    bool verbose = false;

    /// A network other than "NONE" and a token, even an empty one.
    bool isLoggedIn() const;
    /// The social user's userid; without one, the network ("null" when none), "_" and uid.
    std::string getUserId() const;
    std::optional<std::string> getGender() const;

    std::string uid() const;
    void setUid(std::optional<std::string> value);
    std::optional<std::string> accessToken() const;
    void setAccessToken(std::optional<std::string> value);
    std::optional<std::string> expireDate() const;
    void setExpireDate(std::optional<std::string> value);
    std::string displayName() const;
    void setDisplayName(std::optional<std::string> value);
    std::string smallPick() const;
    std::shared_ptr<SocialNetworkUser> socialNetworkInfo() const { return _socialNetworkInfo; }
    /// Holds the user and stores its network, id and JSON text. A null user changes nothing.
    void setSocialNetworkInfo(std::shared_ptr<SocialNetworkUser> user);
    std::optional<std::string> loginNetwork() const;
    void setLoginNetwork(std::optional<std::string> value);

    /// Empties both stores and forgets every field and the social user.
    void clear();

private:
    enum class Key { UserId, AccessToken, ExpireDate, DisplayName, LoginNetwork, SnId, SnInfo };

    const std::optional<std::string>& field(Key key) const;
    void store(Key key, std::optional<std::string> value);
    void retrieveAuthenticationFromSharedObject();
    void saveAuthenticationToSharedObject();
    io::KeyValueStore* storeFor(Key key) const;
    static std::string logged(const AuthenticationParam& param);

    std::array<AuthenticationParam, FIELD_COUNT> _authParams;
    std::string _sharedObjectName;
    std::shared_ptr<io::KeyValueStore> _store;
    std::shared_ptr<io::KeyValueStore> _secrets;
    std::shared_ptr<SocialNetworkUser> _socialNetworkInfo;
};

} // namespace quor::core
