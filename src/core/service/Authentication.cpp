/*
 * Holds the login fields in an array, fills it from two stores at construction and writes it back
 * after each setter. The token goes to one store and the remaining fields to the other. A social
 * user may be held beside the array; it is rebuilt at load from the saved network, id and JSON
 * text. Some getters prefer that user and others prefer the stored field, so check each one's
 * order before changing it.
 */
#include "core/service/Authentication.h"

#include "core/logging/Log.h"
#include "core/social/SocialNetwork.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/SecureStore.h"

namespace quor::core {

namespace {

constexpr const char* absentNetwork = "null";

// The entries must stand in the order of the enum Key, because a key is cast to an index and back.
// Key::LoginNetwork is 4, and the fifth entry is LOGIN_NETWORK. Moving one entry alone would make
// field return another value and could send the token to the plain store.
std::array<AuthenticationParam, Authentication::FIELD_COUNT> savedAuthParams()
{
    return {{{Authentication::USERID, {}}, {Authentication::ACCESS_TOKEN, {}}, {Authentication::EXPIRE_DATE, {}},
        {Authentication::DISPLAY_NAME, {}}, {Authentication::LOGIN_NETWORK, {}}, {Authentication::SNID, {}},
        {Authentication::SNINFO, {}}}};
}

bool nonEmpty(const std::optional<std::string>& text)
{
    return text && !text->empty();
}

} // namespace

Authentication::Authentication(std::string storageDomain)
    : _authParams(savedAuthParams()),
      _sharedObjectName(std::move(storageDomain)),
      _store(io::KeyValueStore::open(_sharedObjectName)),
      _secrets(io::SecureStore::open(_sharedObjectName))
{
    retrieveAuthenticationFromSharedObject();
}

Authentication::Authentication(std::shared_ptr<io::KeyValueStore> store, std::shared_ptr<io::KeyValueStore> secrets)
    : _authParams(savedAuthParams()), _store(std::move(store)), _secrets(std::move(secrets))
{
    retrieveAuthenticationFromSharedObject();
}

const std::optional<std::string>& Authentication::field(Key key) const
{
    return _authParams[static_cast<std::size_t>(key)].value;
}

io::KeyValueStore* Authentication::storeFor(Key key) const
{
    return key == Key::AccessToken ? _secrets.get() : _store.get();
}

std::string Authentication::logged(const AuthenticationParam& param)
{
    if (param.id == ACCESS_TOKEN) {
        return param.id;
    }
    return param.id + " : " + param.value.value_or("");
}

void Authentication::retrieveAuthenticationFromSharedObject()
{
    for (std::size_t i = 0; i < _authParams.size(); ++i) {
        auto& param = _authParams[i];
        const auto* from = storeFor(static_cast<Key>(i));
        const auto stored = from ? from->get(param.id) : std::nullopt;
        // An absent or null entry leaves the field at nullopt, which the getters tell apart from
        // an empty text.
        if (!stored || stored->isNullish()) {
            continue;
        }
        param.value = stored->toText();
        if (verbose) {
            Log::info("Authentication::Loading from shared object [", logged(param), "]");
        }
    }
    // Must follow the loop, since it needs three fields loaded. The JSON text alone decides
    // whether there is a user; a missing network or id becomes an empty text.
    if (const auto& info = field(Key::SnInfo)) {
        _socialNetworkInfo = std::make_shared<SocialNetworkUser>(
            field(Key::LoginNetwork).value_or(""), field(Key::SnId).value_or(""), serial::Value(*info));
    }
}

void Authentication::saveAuthenticationToSharedObject()
{
    std::vector<std::pair<std::string, serial::Value>> plain;
    for (std::size_t i = 0; i < _authParams.size(); ++i) {
        const auto& param = _authParams[i];
        if (!param.value) {
            continue;
        }
        if (verbose) {
            Log::info("Authentication::Saving to shared object [", logged(param), "]");
        }
        // The token is written by itself and skips the list below, so it never reaches the plain
        // store. A failed write only warns, and the field stays in memory.
        if (static_cast<Key>(i) == Key::AccessToken) {
            if (_secrets && !_secrets->set(param.id, *param.value)) {
                Log::warn("Authentication::save the access token was not stored");
            }
            continue;
        }
        plain.emplace_back(param.id, *param.value);
    }
    if (_store && !plain.empty() && !_store->setAll(plain)) {
        Log::warn("Authentication::save the login was not stored");
    }
}

void Authentication::store(Key key, std::optional<std::string> value)
{
    _authParams[static_cast<std::size_t>(key)].value = std::move(value);
    saveAuthenticationToSharedObject();
}

bool Authentication::isLoggedIn() const
{
    const auto network = loginNetwork();
    return network && *network != SocialNetwork::NONE && field(Key::AccessToken).has_value();
}

// With no user and nothing stored, the result is "null_User 1".
std::string Authentication::getUserId() const
{
    if (_socialNetworkInfo) {
        return _socialNetworkInfo->userid;
    }
    return field(Key::LoginNetwork).value_or(absentNetwork) + "_" + uid();
}

std::optional<std::string> Authentication::getGender() const
{
    if (_socialNetworkInfo) {
        return _socialNetworkInfo->sex;
    }
    return UNKNOWN_GENDER;
}

// A stored id wins over the social user's, and an empty one counts as absent.
std::string Authentication::uid() const
{
    if (nonEmpty(field(Key::UserId))) {
        return *field(Key::UserId);
    }
    if (_socialNetworkInfo) {
        return _socialNetworkInfo->id;
    }
    return DEFAULT_UID;
}

void Authentication::setUid(std::optional<std::string> value)
{
    store(Key::UserId, std::move(value));
}

std::optional<std::string> Authentication::accessToken() const
{
    return field(Key::AccessToken);
}

void Authentication::setAccessToken(std::optional<std::string> value)
{
    store(Key::AccessToken, std::move(value));
}

std::optional<std::string> Authentication::expireDate() const
{
    return field(Key::ExpireDate);
}

void Authentication::setExpireDate(std::optional<std::string> value)
{
    store(Key::ExpireDate, std::move(value));
}

// Falls back from the stored name to the social user's and then to uid, so an empty record shows
// "User 1".
std::string Authentication::displayName() const
{
    if (nonEmpty(field(Key::DisplayName))) {
        return *field(Key::DisplayName);
    }
    if (_socialNetworkInfo) {
        return _socialNetworkInfo->name;
    }
    return uid();
}

void Authentication::setDisplayName(std::optional<std::string> value)
{
    store(Key::DisplayName, std::move(value));
}

std::string Authentication::smallPick() const
{
    if (_socialNetworkInfo) {
        return _socialNetworkInfo->getSmallPic();
    }
    return SocialNetworkUser::DEFAULT_PIC();
}

void Authentication::setSocialNetworkInfo(std::shared_ptr<SocialNetworkUser> user)
{
    if (!user) {
        Log::warn("Authentication::socialNetworkInfo set without a user");
        return;
    }
    // Each store call below saves the whole record, so the device holds the new network, id and
    // JSON text together only after the third. The next launch needs all of them to rebuild this
    // user.
    _socialNetworkInfo = user;
    store(Key::LoginNetwork, user->loginNetwork);
    store(Key::SnId, user->id);
    store(Key::SnInfo, user->toJson());
}

// While a social user is held its network wins, so setLoginNetwork changes the saved field but not
// this answer.
std::optional<std::string> Authentication::loginNetwork() const
{
    if (_socialNetworkInfo) {
        return _socialNetworkInfo->loginNetwork;
    }
    return field(Key::LoginNetwork);
}

void Authentication::setLoginNetwork(std::optional<std::string> value)
{
    store(Key::LoginNetwork, std::move(value));
}

// Empties the stores directly, because saving skips absent fields and would erase nothing. The
// social user must go too, or getUserId and loginNetwork would still answer from it.
void Authentication::clear()
{
    if (_store) {
        _store->clear();
    }
    if (_secrets) {
        _secrets->clear();
    }
    _authParams = savedAuthParams();
    _socialNetworkInfo.reset();
}

} // namespace quor::core
