/*
 * Turns social-network operations into web API calls and routes the replies back to their callers.
 * Sign-in runs through a panel that is built on the first init and run again on later ones; its
 * success stores the session and hands the token to the API. Loading friends takes two requests,
 * the list itself and then a details query, both merged into the same records. Friend, user and
 * score replies meet in one friend table, which logOut empties. A waiting callback is moved out of
 * its field before it is called, so it may start a new operation of the same kind.
 */
#include "core/social/FacebookInterfaceMobile.h"

#include "core/logging/Log.h"
#include "core/platform/PlatformConstants.h"
#include "core/service/Authentication.h"
#include "core/service/IQuorvaneFacebookUtils.h"
#include "core/service/QuorvaneServiceLocator.h"
#include "core/social/FacebookUserQuery.h"
#include "core/social/SocialNetworkUser.h"
#include "engine/serial/Json.h"
#include "native/socialweb/ISocialWebApi.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace quor::core {

namespace {

constexpr const char* friendsPath = "/me/friends";
constexpr const char* loadFailed = "FacebookInterface::handleFriendsLoad ";
constexpr const char* notInitialized
    = "FacebookInterface::getFriends + FRIENDS LIST NOT INITIALIZED + call initFriends";
constexpr const char* gameUserPrefix = "fb_";
constexpr std::int32_t installed = 1;

std::string failureText(const serial::Value& failure)
{
    // Objects and arrays are written as JSON to keep their fields readable in the log. If the
    // writer throws, the plain text is used, so there is still something to log.
    try {
        return failure.isObject() || failure.isArray() ? serial::Json::write(failure) : failure.toText();
    } catch (const std::exception&) {
        return failure.toText();
    }
}

std::string lowered(std::string text)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

/// The network id inside a game user id such as "FB_" and digits; other ids as they are.
std::string networkIdOf(const std::string& recipient)
{
    if (lowered(recipient).find(gameUserPrefix) == std::string::npos) {
        return recipient;
    }
    // Takes what lies between the first two underscores, or everything after the first when there
    // is no second. For "FB_123_7", first is 2 and second is 6, so three characters from index 3
    // give "123"; "FB_123" gives "123" as well.
    const auto first = recipient.find('_');
    const auto second = recipient.find('_', first + 1);
    return recipient.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

std::string appPath(const std::string& what)
{
    // Paths that belong to the application start with its id, those of the player with userId().
    // With the application id 77, "scores" becomes "/77/scores".
    return "/" + PlatformConstants::appId() + "/" + what;
}

} // namespace

FacebookInterfaceMobile::FacebookInterfaceMobile(std::shared_ptr<native::ISocialWebApi> api, SignInPanelFactory panels)
    : _api(std::move(api)), _panels(std::move(panels))
{
}

void FacebookInterfaceMobile::init(const std::optional<std::string>&, std::shared_ptr<Authentication> session,
    const display::Rectangle& viewport, std::shared_ptr<display::DisplayObjectContainer> panelParent,
    SignedIn onComplete)
{
    // Stored before the panel is touched, since every outcome, including a panel that could not be
    // built, is delivered through this field. When the panel already exists, this callback is the
    // only argument a repeated init uses; its session, view port and parent are ignored.
    _onInitComplete = std::move(onComplete);
    if (_view) {
        _view->reInit();
        return;
    }
    // Copied here because the panel receives the same record on the next line. The panel fills it
    // in, and userId() and userToken() read it through this pointer.
    _session = session;
    _view = _panels ? _panels(viewport, std::move(session), _api) : nullptr;
    // Reached when there is no factory or it returned null. Since _view stays null, the next init
    // tries to build a panel again instead of calling reInit.
    if (!_view) {
        signInFailed("No sign-in panel");
        return;
    }
    // The handlers must be in place before addTo, because adding the panel starts the sign-in and
    // an outcome could otherwise find nobody listening.
    _view->setHandlers(
        bind([this](std::shared_ptr<Authentication> signedInSession) { signedIn(std::move(signedInSession)); }),
        bind([this](const std::string& error) { signInFailed(error); }));
    _view->addTo(panelParent);
}

void FacebookInterfaceMobile::signedIn(std::shared_ptr<Authentication> session)
{
    // A null session changes neither the stored session nor the API token, yet the caller below is
    // still answered, with a null session and no error.
    if (session) {
        _session = session;
        _api->setSession(session->accessToken());
    }
    // Emptying the field first means one init gets one answer: a further outcome finds no
    // callback. It also lets the callback call init again without its new callback being wiped
    // afterwards.
    if (auto waiting = std::exchange(_onInitComplete, nullptr)) {
        waiting(std::move(session), std::nullopt);
    }
}

void FacebookInterfaceMobile::signInFailed(const std::string& error)
{
    // The panel can be null here, because init reports a panel that was not built through this
    // same method.
    if (_view) {
        _view->clear();
    }
    if (auto waiting = std::exchange(_onInitComplete, nullptr)) {
        waiting(nullptr, error);
    }
}

bool FacebookInterfaceMobile::connected() const
{
    // The answer follows the token handed to the API, which signedIn sets and logOut drops, not
    // the _session field, which logOut leaves in place.
    return _api->hasSession();
}

std::string FacebookInterfaceMobile::userId() const
{
    return _session ? _session->uid() : std::string{};
}

std::string FacebookInterfaceMobile::userToken() const
{
    return _session ? _session->accessToken().value_or("") : std::string{};
}

void FacebookInterfaceMobile::initFriends(Done onSuccess, Done onFailure)
{
    // The table counts as initialized as soon as the list itself has arrived. A call made while
    // the details query is still running therefore succeeds at once, with records that may not
    // have their details yet.
    if (_friends.initialized()) {
        if (onSuccess) {
            onSuccess();
        }
        return;
    }
    _onFriendsListSuccess = std::move(onSuccess);
    _onFriendsListFail = std::move(onFailure);
    _api->api(friendsPath, {}, "GET", bind([this](const serial::Value& result, const serial::Value& failure) {
        handleFriendsLoad(result, failure);
    }));
}

void FacebookInterfaceMobile::handleFriendsLoad(const serial::Value& result, const serial::Value& failure)
{
    // Leaving before beginFriendList keeps the table uninitialized, so the next initFriends sends
    // the request again. The success callback is dropped along with the failure one, so that no
    // later reply can call it.
    if (!failure.isNullish() || !result.isArray()) {
        Log::error(loadFailed + failureText(failure));
        auto onFail = std::exchange(_onFriendsListFail, nullptr);
        _onFriendsListSuccess = nullptr;
        if (onFail) {
            onFail();
        }
        return;
    }
    _friends.beginFriendList();
    std::vector<std::string> ids;
    for (const auto& entry : result.asArray()) {
        const auto id = entry.get("id");
        if (!id.toBool()) {
            continue;
        }
        // Merging keeps a record that a screen may already hold, for example a placeholder from
        // getFriend, and fills it in rather than replacing it. The order of the reply becomes the
        // order of the friend list.
        auto user = _friends.merge(id.toText(), entry);
        user->appInstalledByUser = installedByUser(user->id);
        _friends.addFriend(user);
        ids.push_back(user->id);
    }
    // Without a usable id there is nothing to ask: the list as it came is all there is.
    const auto query = FacebookUserQuery::friendsDetails(ids);
    // An empty array without a failure takes the handler's success path and merges nothing, so the
    // waiting callbacks are released in one place whether or not a query was sent.
    if (query.empty()) {
        handleFriendsDetails(serial::Value::array(), nullptr);
        return;
    }
    _api->fql(query,
        bind([this](const serial::Value& rows, const serial::Value& error) { handleFriendsDetails(rows, error); }));
}

bool FacebookInterfaceMobile::installedByUser(const std::string& id) const
{
    const auto& utils = QuorvaneServiceLocator::quorvaneFacebookUtils();
    // Without a utils service every friend counts as having the game; with one, only an answer of
    // exactly 1 does.
    return !utils || utils->hasInstalledGame(id) == installed;
}

void FacebookInterfaceMobile::handleFriendsDetails(const serial::Value& result, const serial::Value& failure)
{
    // Both callbacks are taken at once, although only one will be called, so neither is left
    // behind for a later load.
    auto onSuccess = std::exchange(_onFriendsListSuccess, nullptr);
    auto onFail = std::exchange(_onFriendsListFail, nullptr);
    // A failure here costs only the details: the friends from the first reply stay in the table,
    // and the table stays initialized.
    if (!failure.isNullish() || result.isNullish()) {
        Log::warn(loadFailed + failureText(failure));
        if (onFail) {
            onFail();
        }
        return;
    }
    // Rows are matched by uid to the records made from the list, so neither the order nor the
    // length of the friend list changes.
    _friends.mergeRows(result);
    if (onSuccess) {
        onSuccess();
    }
}

std::optional<ISocialNetworkInterface::Users> FacebookInterfaceMobile::getFriends() const
{
    // Only logged, not refused: the caller then gets an empty list, never an empty optional.
    if (!_friends.initialized()) {
        Log::error(notInitialized);
    }
    return _friends.friends();
}

std::shared_ptr<SocialNetworkUser> FacebookInterfaceMobile::getFriend(const std::string& networkUserId) const
{
    if (!_friends.initialized()) {
        Log::error(notInitialized);
    }
    // The table is mutable so that this const method can store the placeholder. A later friend
    // load or query fills in that same object, so the caller's pointer stays current.
    return _friends.recordFor(networkUserId);
}

void FacebookInterfaceMobile::getUser(const std::string& networkUserId, UserFound onSuccess, Done onFailure)
{
    if (auto known = _friends.find(networkUserId)) {
        if (onSuccess) {
            onSuccess(known);
        }
        return;
    }
    // An id that is not all digits yields no query and fails at once. Checking this before the
    // callbacks are stored leaves an earlier getUser that still waits undisturbed.
    const auto query = FacebookUserQuery::singleUser(networkUserId);
    if (query.empty()) {
        if (onFailure) {
            onFailure();
        }
        return;
    }
    _onNonFriendsListSuccess = std::move(onSuccess);
    _onNonFriendsListFail = std::move(onFailure);
    // From here on, getUser for this id finds the record and answers at once, even while the
    // details are on their way. The reply is merged into this same object.
    _friends.recordFor(networkUserId);
    _api->fql(query,
        bind([this](const serial::Value& rows, const serial::Value& failure) { handleUserLoad(rows, failure); }));
}

void FacebookInterfaceMobile::handleUserLoad(const serial::Value& result, const serial::Value& failure)
{
    auto onSuccess = std::exchange(_onNonFriendsListSuccess, nullptr);
    auto onFail = std::exchange(_onNonFriendsListFail, nullptr);
    if (!failure.isNullish()) {
        Log::error(loadFailed + failureText(failure));
        if (onFail) {
            onFail();
        }
        return;
    }
    auto first = _friends.mergeRows(result);
    // A query that finds nobody is a failure to find the user, not a success with no record.
    if (!first) {
        if (onFail) {
            onFail();
        }
        return;
    }
    if (onSuccess) {
        onSuccess(first);
    }
}

void FacebookInterfaceMobile::readFriendsScores(Flag callback)
{
    // A deployment without an application keeps no scores: there is nothing to read, and asking
    // would only name an address the network does not have.
    if (PlatformConstants::appId().empty()) {
        Log::info("FacebookInterface::readFriendsScores: no application id, so no scores to read");
        if (callback) {
            callback(true);
        }
        return;
    }
    friendScoresCB = std::move(callback);
    _api->api(appPath("scores"), {}, "GET",
        bind([this](const serial::Value& result, const serial::Value& failure) { handleScores(result, failure); }));
}

void FacebookInterfaceMobile::handleScores(const serial::Value& result, const serial::Value& failure)
{
    const bool failed = !failure.isNullish();
    if (failed) {
        Log::error("FacebookInterface::readFriendsScores " + failureText(failure));
    } else if (result.isArray()) {
        for (const auto& entry : result.asArray()) {
            // Uses find, not recordFor, so a score for somebody the table does not know is skipped
            // and creates no record.
            if (auto user = _friends.find(entry.get("user").get("id").toText())) {
                user->score = entry.get("score").toInt32();
            }
        }
    }
    if (auto waiting = std::exchange(friendScoresCB, nullptr)) {
        // Reports only whether the request failed: a reply that is not an array updates no score
        // but still answers true.
        waiting(!failed);
    }
}

void FacebookInterfaceMobile::logOut(Flag onComplete)
{
    _friends.reset();
    // connected() has to be read before the API session is dropped, since that session is what it
    // looks at. Without a session or a panel there is nothing to sign out of, so the caller hears
    // true at once; otherwise the panel decides the answer.
    if (!connected() || !_view) {
        _api->setSession(std::nullopt);
        if (onComplete) {
            onComplete(true);
        }
        return;
    }
    _api->setSession(std::nullopt);
    _view->logout(std::move(onComplete));
}

void FacebookInterfaceMobile::makePurchase(const std::string&, std::int32_t, Reply)
{
    // The exception goes straight to the caller, and the callback is not called.
    throw std::logic_error("Purchase not implemented for Facebook on mobile");
}

void FacebookInterfaceMobile::sendRequest(
    const std::string&, const std::vector<std::string>&, const std::string&, Reply onComplete)
{
    if (onComplete) {
        onComplete(nullptr, NOT_IMPLEMENTED);
    }
}

void FacebookInterfaceMobile::sendMessage(
    const std::string& message, const std::string& link, const std::string& recipient)
{
    // The recipient may be a game user id or a bare network id, as networkIdOf reduces both to the
    // latter. The empty last argument means no reply is awaited.
    _api->ui(
        "send", {{"method", "send"}, {"description", message}, {"link", link}, {"to", networkIdOf(recipient)}}, {});
}

void FacebookInterfaceMobile::postToFeed(const std::string& storyType, const std::string& link,
    const std::string& picture, const std::string& caption, const std::string& description, const std::string& message,
    Reply onComplete)
{
    native::WebParams params{{native::ISocialWebApi::ACCESS_TOKEN, userToken()}};
    // Only the story type is left out when empty; the other fields are sent even if they are empty
    // strings.
    if (!storyType.empty()) {
        params.emplace_back("type", storyType);
    }
    params.insert(params.end(),
        {{"link", link}, {"picture", picture}, {"caption", caption}, {"description", description},
            {"message", message}});
    _api->api("/" + userId() + "/feed", params, "POST", std::move(onComplete));
}

void FacebookInterfaceMobile::postScore(std::int32_t score, Reply callback)
{
    _api->api("/" + userId() + "/scores",
        {{"score", std::to_string(score)}, {native::ISocialWebApi::ACCESS_TOKEN, userToken()}}, "POST",
        std::move(callback));
}

void FacebookInterfaceMobile::postAchievement(const std::string& achievementUrl, Reply callback)
{
    _api->api("/" + userId() + "/achievements",
        {{"achievement", achievementUrl}, {native::ISocialWebApi::ACCESS_TOKEN, userToken()}}, "POST",
        std::move(callback));
}

void FacebookInterfaceMobile::getAllRequests(const std::string&, Reply callback)
{
    // The filter is ignored, so the reply covers whatever the service lists for the player.
    _api->api("/" + userId() + "/apprequests", {{native::ISocialWebApi::ACCESS_TOKEN, userToken()}}, "GET",
        std::move(callback));
}

void FacebookInterfaceMobile::deleteRequest(const std::string& requestId, Reply callback)
{
    _api->deleteObject(requestId, std::move(callback));
}

void FacebookInterfaceMobile::setAppAccessToken(Reply callback)
{
    // The token is not kept here: the reply goes to the callback, and the achievement and
    // test-user methods take the token as an argument.
    _api->api("/oauth/access_token",
        {{"client_id", PlatformConstants::appId()}, {"client_secret", PlatformConstants::appSecret()},
            {"grant_type", "client_credentials"}},
        "GET", std::move(callback));
}

void FacebookInterfaceMobile::registerAchievement(
    const std::string& appAccessToken, const std::string& achievementUrl, std::int32_t displayOrder, Reply callback)
{
    // Registering, deleting and listing achievements share this path and differ by POST, DELETE
    // and GET. They carry the application's token, whereas postAchievement uses the player's.
    _api->api(appPath("achievements"),
        {{"achievement", achievementUrl}, {"display_order", std::to_string(displayOrder)},
            {native::ISocialWebApi::ACCESS_TOKEN, appAccessToken}},
        "POST", std::move(callback));
}

void FacebookInterfaceMobile::deleteAchievement(
    const std::string& appAccessToken, const std::string& achievementUrl, Reply callback)
{
    _api->api(appPath("achievements"),
        {{"achievement", achievementUrl}, {native::ISocialWebApi::ACCESS_TOKEN, appAccessToken}}, "DELETE",
        std::move(callback));
}

void FacebookInterfaceMobile::getAllAchievements(const std::string& appAccessToken, Reply callback)
{
    _api->api(
        appPath("achievements"), {{native::ISocialWebApi::ACCESS_TOKEN, appAccessToken}}, "GET", std::move(callback));
}

void FacebookInterfaceMobile::createTestUser(const std::string& appAccessToken, const std::string& fullName,
    const std::string& permissions, bool installed, Reply callback)
{
    _api->api(appPath("accounts/test-users"),
        {{"installed", installed ? "true" : "false"}, {"name", fullName},
            {native::ISocialWebApi::ACCESS_TOKEN, appAccessToken}, {"permissions", permissions}, {"locale", LOCALE}},
        "POST", std::move(callback));
}

} // namespace quor::core
