/*
 * Stands between the game and the one social network selected by code, passing each call on to it.
 * The calls differ in what happens while none is selected: most reply-style calls report a failure
 * record through selected(), score and achievement posts report an empty one, and the simpler
 * calls use their failure callback, a flag or an empty result. These fallback answers run at once,
 * inside the call itself. init selects the network, so it comes before calls that need one.
 */
#include "core/social/AbstractSocialNetwork.h"

#include "core/logging/Log.h"
#include "core/social/SocialNetwork.h"

namespace quor::core {

namespace {

// Builds the failure in the shape of a record with a "message" entry, for callbacks of the Reply
// type. The sign-in callback of init gets the bare constant instead.
serial::Value failureText(const char* text)
{
    auto failure = serial::Value::object();
    failure.asObject().set("message", text);
    return failure;
}

} // namespace

// Replaces the selection only when a network was obtained. An unknown code, or a null from
// facebook(), is logged and leaves the earlier selection as it was.
void AbstractSocialNetwork::setNetwork(const std::string& code)
{
    auto network = code == SocialNetwork::FACEBOOK ? facebook() : nullptr;
    if (!network) {
        Log::error("LoginMobile::getNetwork Social network [" + code + "] has not been initialized");
        return;
    }
    _socialNetwork = std::move(network);
}

void AbstractSocialNetwork::init(const std::optional<std::string>& network, std::shared_ptr<Authentication> session,
    const display::Rectangle& viewport, std::shared_ptr<display::DisplayObjectContainer> panelParent,
    SignedIn onComplete)
{
    // No network asked for is answered separately from a failed selection: the callback gets
    // NO_NETWORK, and the current selection is not touched.
    if (!network) {
        if (onComplete) {
            onComplete(nullptr, NO_NETWORK);
        }
        return;
    }
    setNetwork(*network);
    // Tests the selection itself, since setNetwork returns nothing. The callback is still intact
    // here, because it is moved only in the final call.
    if (!_socialNetwork) {
        if (onComplete) {
            onComplete(nullptr, NOT_SELECTED);
        }
        return;
    }
    _socialNetwork->init(network, std::move(session), viewport, std::move(panelParent), std::move(onComplete));
}

// Guards a forwarded call and, when it returns false, has already answered the callback, so the
// caller must simply stop. It takes the callback by reference and does not consume it; callers
// move it on only after a true result.
bool AbstractSocialNetwork::selected(const Reply& callback) const
{
    if (_socialNetwork) {
        return true;
    }
    if (callback) {
        callback(nullptr, failureText(NOT_SELECTED));
    }
    return false;
}

void AbstractSocialNetwork::initFriends(Done onSuccess, Done onFailure)
{
    // Passes on both callbacks and leaves it to the network which one to run. Without a network
    // the failure callback runs, if there is one.
    if (_socialNetwork) {
        _socialNetwork->initFriends(std::move(onSuccess), std::move(onFailure));
    } else if (onFailure) {
        onFailure();
    }
}

void AbstractSocialNetwork::getUser(const std::string& networkUserId, UserFound onSuccess, Done onFailure)
{
    if (_socialNetwork) {
        _socialNetwork->getUser(networkUserId, std::move(onSuccess), std::move(onFailure));
    } else if (onFailure) {
        onFailure();
    }
}

void AbstractSocialNetwork::logOut(Flag onComplete)
{
    if (_socialNetwork) {
        _socialNetwork->logOut(std::move(onComplete));
    } else if (onComplete) {
        // With no network there is no session to end, so logging out counts as done and reports
        // true.
        onComplete(true);
    }
}

void AbstractSocialNetwork::makePurchase(const std::string& productId, std::int32_t quantity, Reply onComplete)
{
    if (selected(onComplete)) {
        _socialNetwork->makePurchase(productId, quantity, std::move(onComplete));
    }
}

void AbstractSocialNetwork::sendRequest(
    const std::string& message, const std::vector<std::string>& userIds, const std::string& data, Reply onComplete)
{
    if (selected(onComplete)) {
        _socialNetwork->sendRequest(message, userIds, data, std::move(onComplete));
    }
}

void AbstractSocialNetwork::sendMessage(
    const std::string& message, const std::string& link, const std::string& recipient)
{
    // Has no callback to report through, so without a network the message is dropped silently.
    if (_socialNetwork) {
        _socialNetwork->sendMessage(message, link, recipient);
    }
}

void AbstractSocialNetwork::postToFeed(const std::string& storyType, const std::string& link,
    const std::string& picture, const std::string& caption, const std::string& description, const std::string& message,
    Reply onComplete)
{
    if (selected(onComplete)) {
        _socialNetwork->postToFeed(storyType, link, picture, caption, description, message, std::move(onComplete));
    }
}

std::string AbstractSocialNetwork::getNetworkId() const
{
    // Callers get the NONE code instead of an empty id, so the result can be compared with the
    // other network codes.
    return _socialNetwork ? _socialNetwork->getNetworkId() : SocialNetwork::NONE;
}

std::optional<ISocialNetworkInterface::Users> AbstractSocialNetwork::getFriends() const
{
    // An empty optional says that there is no network to ask, which a caller can tell apart from a
    // list with no friends in it.
    return _socialNetwork ? _socialNetwork->getFriends() : std::nullopt;
}

std::shared_ptr<SocialNetworkUser> AbstractSocialNetwork::getFriend(const std::string& networkUserId) const
{
    return _socialNetwork ? _socialNetwork->getFriend(networkUserId) : nullptr;
}

bool AbstractSocialNetwork::connected() const
{
    // The null test comes first, so an unselected network reads as not connected and is never
    // dereferenced.
    return _socialNetwork && _socialNetwork->connected();
}

void AbstractSocialNetwork::postScore(std::int32_t score, Reply callback)
{
    if (_socialNetwork) {
        _socialNetwork->postScore(score, std::move(callback));
    } else if (callback) {
        // An empty failure object: callers count any failure that is there as one.
        callback(nullptr, serial::Value::object());
    }
}

void AbstractSocialNetwork::postAchievement(const std::string& achievementUrl, Reply callback)
{
    if (_socialNetwork) {
        _socialNetwork->postAchievement(achievementUrl, std::move(callback));
    } else if (callback) {
        // Same empty failure record as postScore: its presence marks the failure, and it carries
        // no message to show.
        callback(nullptr, serial::Value::object());
    }
}

void AbstractSocialNetwork::readFriendsScores(Flag callback)
{
    if (_socialNetwork) {
        _socialNetwork->readFriendsScores(std::move(callback));
    } else if (callback) {
        // False is the only sign of failure this callback can carry; no reason goes with it.
        callback(false);
    }
}

// The application's token is handed over with each achievement call and not kept here. The same
// holds for deleteAchievement, getAllAchievements and createTestUser.
void AbstractSocialNetwork::registerAchievement(
    const std::string& appAccessToken, const std::string& achievementUrl, std::int32_t displayOrder, Reply callback)
{
    if (selected(callback)) {
        _socialNetwork->registerAchievement(appAccessToken, achievementUrl, displayOrder, std::move(callback));
    }
}

void AbstractSocialNetwork::deleteAchievement(
    const std::string& appAccessToken, const std::string& achievementUrl, Reply callback)
{
    if (selected(callback)) {
        _socialNetwork->deleteAchievement(appAccessToken, achievementUrl, std::move(callback));
    }
}

void AbstractSocialNetwork::getAllAchievements(const std::string& appAccessToken, Reply callback)
{
    if (selected(callback)) {
        _socialNetwork->getAllAchievements(appAccessToken, std::move(callback));
    }
}

// Accepts no token in spite of its name: only the callback is passed on, and the selected network
// does the rest.
void AbstractSocialNetwork::setAppAccessToken(Reply callback)
{
    if (selected(callback)) {
        _socialNetwork->setAppAccessToken(std::move(callback));
    }
}

void AbstractSocialNetwork::createTestUser(const std::string& appAccessToken, const std::string& fullName,
    const std::string& permissions, bool installed, Reply callback)
{
    if (selected(callback)) {
        _socialNetwork->createTestUser(appAccessToken, fullName, permissions, installed, std::move(callback));
    }
}

void AbstractSocialNetwork::getAllRequests(const std::string& filter, Reply callback)
{
    if (selected(callback)) {
        _socialNetwork->getAllRequests(filter, std::move(callback));
    }
}

// Works on a single request id, so clearing several requests takes one call for each, and each
// call answers its own callback.
void AbstractSocialNetwork::deleteRequest(const std::string& requestId, Reply callback)
{
    if (selected(callback)) {
        _socialNetwork->deleteRequest(requestId, std::move(callback));
    }
}

} // namespace quor::core
