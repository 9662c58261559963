/*
 * Turns the native Facebook extension's events into callbacks, each answered at most once. A login
 * is a chain: beginLogin opens a session or, with one already open, asks for the profile; LoggedIn
 * leads to requestMe, the profile reply to requestFriends, and the friends reply ends it. onEvent
 * drives the chain, and an event that does not carry it on releases the waiting callback. Without
 * an extension the calls log, do nothing or give a negative or empty answer.
 */
#include "app/services/FacebookSSO.h"

#include "core/logging/Log.h"
#include "core/utils/DelayedCall.h"

#include <array>
#include <string_view>

namespace quor::app {

namespace {
constexpr std::string_view InstalledField = "installed";
constexpr std::string_view MePath = "me";
constexpr std::string_view FriendsPath = "me/friends";
constexpr std::array<std::string_view, 2> IdPrefixes{"FB_", "fb_"};

std::weak_ptr<FacebookSSO>& lastMade()
{
    static std::weak_ptr<FacebookSSO> made;
    return made;
}

// The comma goes in only once out holds text: {"a", "b"} gives "a,b" and an empty list gives an
// empty text.
std::string joined(const std::vector<std::string>& texts)
{
    std::string out;
    for (const auto& text : texts) {
        if (!out.empty())
            out += ",";
        out += text;
    }
    return out;
}

// Keeps an absent list apart from an empty one: nullopt stays nullopt, an empty list becomes an
// empty text.
std::optional<std::string> joined(const std::optional<std::vector<std::string>>& texts)
{
    if (!texts)
        return std::nullopt;
    return joined(*texts);
}

std::optional<std::string> textOf(const serial::Value& value)
{
    if (value.isNullish())
        return std::nullopt;
    return value.toText();
}

// Cuts the publish permission and the comma after it out of the login request, since
// requestWritePublish asks for it separately: "email,publish_actions,user_friends" becomes
// "email,user_friends".
std::string loginPermissions(const std::vector<std::string>& request)
{
    auto text = joined(request);
    const std::string publish = std::string(FacebookSSO::PublishPermission) + ",";
    if (const auto at = text.find(publish); at != std::string::npos)
        text.erase(at, publish.size());
    return text;
}
} // namespace

FacebookSSO::FacebookSSO(std::string facebookAppId, std::function<void()> cb)
    : _facebook_app_id(std::move(facebookAppId)), _constructedCb(std::move(cb))
{
}

std::shared_ptr<FacebookSSO> FacebookSSO::instance()
{
    return lastMade().lock();
}

std::optional<std::string> FacebookSSO::fixUpId(const std::optional<std::string>& uid)
{
    if (!uid)
        return std::nullopt;
    // Returns at the first match, so one prefix at most is cut: "FB_123" gives "123" and "fb_FB_7"
    // gives "FB_7".
    for (const auto prefix : IdPrefixes)
        if (std::string_view(*uid).starts_with(prefix))
            return uid->substr(prefix.size());
    return uid;
}

void FacebookSSO::onCreate()
{
    lastMade() = self<FacebookSSO>();
    construct();
    // Runs whether or not the extension came up, so its owner has to ask supportsSSO() for the
    // result.
    if (auto cb = std::exchange(_constructedCb, nullptr))
        later(std::move(cb));
}

void FacebookSSO::onDispose()
{
    _listening.disconnect();
    _cb = nullptr;
    _requestWritePublishCB = nullptr;
}

void FacebookSSO::construct()
{
    if (_isconstructed)
        return;
    // Set before the support checks, so a device that fails them is not tried again when
    // beginLogin calls construct.
    _isconstructed = true;
    if (!native::SignOnExtension::isSupported()) {
        core::Log::warn("Native Facebook sign-on is not supported on this device");
        return;
    }
    _extension = native::SignOnExtension::make();
    if (!_extension) {
        core::Log::warn("Native Facebook sign-on is not supported on this device");
        return;
    }
    _extension->setLogCallback([](const std::string& line) { core::Log::info(line); });
    _extension->initFacebook(_facebook_app_id, "");
    _listening = _extension->onEvent.add(*this, bind([this](const native::SignOnEvent& event) { onEvent(event); }));
}

bool FacebookSSO::supportsSSO() const
{
    return _extension != nullptr;
}

bool FacebookSSO::beginLogin(const std::string&, const Texts& request, std::function<void()> cb)
{
    construct();
    // Stored before the extension is called, so an event raised during that call already finds it.
    // A callback still waiting from an earlier login is replaced.
    _cb = std::move(cb);
    if (!_extension)
        return false;
    // With a session already open there is no LoggedIn to wait for, so the chain starts at the
    // profile request.
    if (!_extension->isSessionOpen())
        _extension->login(loginPermissions(request));
    else
        _extension->requestMe();
    return true;
}

std::string FacebookSSO::fbAccesToken() const
{
    return _extension ? _extension->accessToken() : std::string();
}

std::optional<std::string> FacebookSSO::fbName() const
{
    if (!_myProfile)
        return std::nullopt;
    return _myProfile->name;
}

bool FacebookSSO::fbLogout()
{
    if (!_extension || !_extension->isSessionOpen())
        return false;
    _extension->logout();
    return true;
}

// Answers 1 for a friend with the game, 0 for a friend without it, and -1 when nothing is known:
// the friends are not loaded yet, or the id is not among them. "FB_42" is looked up as "42".
std::int32_t FacebookSSO::hasInstalledGame(const std::string& uid)
{
    if (!_friends)
        return -1;
    const auto id = fixUpId(uid);
    for (const auto& friendRecord : *_friends)
        if (friendRecord.id == id)
            return friendRecord.installed ? 1 : 0;
    return -1;
}

void FacebookSSO::showFacebookRequestDialog(const std::string& message, const std::optional<std::string>& title,
    const std::optional<std::string>& data, const std::optional<Texts>& filters, const std::optional<Texts>& to,
    const std::optional<Texts>& excludeIds, bool frictionless)
{
    if (!_extension) {
        core::Log::warn("No request dialog: native Facebook sign-on is not supported on this device");
        return;
    }
    _extension->showRequestDialog(native::SignOnRequestDialog{.message = message,
        .title = title,
        .data = data,
        .filters = joined(filters),
        .to = fixUpId(joined(to)),
        .excludeIds = joined(excludeIds),
        .frictionless = frictionless});
}

void FacebookSSO::shareGenericMessageWithImage(
    const std::string& subject, const std::string& message, bool, const std::shared_ptr<display::Bitmap>& image)
{
    if (!_extension) {
        core::Log::warn("No photo post: native Facebook sign-on is not supported on this device");
        return;
    }
    _extension->postPhoto(image, subject + "\n" + message);
}

void FacebookSSO::requestWritePublish(std::function<void(bool granted)> callMe)
{
    _requestWritePublishCB = std::move(callMe);
    if (!_extension) {
        // Nothing could ever answer the request here, and a caller waiting for ever is worse.
        later(bind([this] { answerPublish(false); }));
        return;
    }
    _extension->requestPublishPermissions({PublishPermission});
}

void FacebookSSO::onEvent(const native::SignOnEvent& event)
{
    using Type = native::SignOnEventType;
    bool loginGoesOn = false;
    switch (event.type) {
    case Type::SessionInvalidated:
        core::Log::info("Facebook session invalidated'");
        break;
    case Type::DialogCanceled:
        core::Log::info("Facebook dialog '", event.dialogType, "' canceled.");
        break;
    case Type::DialogFailed:
        core::Log::info("dialog err:", event.errorMessage);
        break;
    case Type::DialogFinished:
        core::Log::info("Facebook dialog '", event.dialogType, "' finished.");
        break;
    case Type::LoggedIn:
        core::Log::info("Logged in to facebook!");
        later(bind([this] {
            if (_extension)
                _extension->requestMe();
        }));
        loginGoesOn = true;
        break;
    case Type::LoggedOut:
        core::Log::info("Logged out of facebook.");
        break;
    case Type::LoginFailed:
        core::Log::info("fb login failed.");
        break;
    case Type::LoginCanceled:
        core::Log::info("Canceled facebook login.");
        break;
    case Type::RequestFailed:
        core::Log::info("Facebook '" + event.graphPath + "' failed:" + event.errorMessage);
        break;
    case Type::PublishPermissionFailed:
        answerPublish(false);
        break;
    case Type::PublishPermissionUpdated:
        // Set before the answer, so hasRequestWritePublish() is already true when the callback
        // runs.
        _writePublish = true;
        answerPublish(true);
        break;
    case Type::RawReply:
        core::Log::info("Facebook ", native::signOnEventName(event.type));
        loginGoesOn = onRawReply(event);
        break;
    case Type::ReadPermissionFailed:
    case Type::ReadPermissionUpdated:
        core::Log::info("Facebook ", native::signOnEventName(event.type));
        break;
    }
    // Failures and cancellations end the login too. The callback is given no result, so its owner
    // reads the profile or token to learn how it went. The exchange empties _cb, so a second event
    // arriving before the callback runs finds nothing to answer.
    if (loginGoesOn || !_cb)
        return;
    later(std::exchange(_cb, nullptr));
}

bool FacebookSSO::onRawReply(const native::SignOnEvent& event)
{
    if (event.friends) {
        if (event.graphPath == MePath) {
            if (!event.friends->empty())
                _myProfile = event.friends->front();
            _uid = textOf(event.rawData.get("id"));
            _expireDate = textOf(event.rawData.get("updated_time"));
        } else if (event.graphPath == FriendsPath) {
            _friends = *event.friends;
        }
    } else {
        core::Log::info(event.graphPath + " res=" + event.rawText);
    }
    // The list is kept once loaded: the first login waits for the me/friends reply, while a later
    // one on the same object ends with the profile reply.
    if (_friends)
        return false;
    later(bind([this] {
        if (_extension)
            _extension->requestFriends(std::string(InstalledField));
    }));
    return true;
}

void FacebookSSO::answerPublish(bool granted)
{
    // The new lambda owns both the callback and the answer, so it does not need this object when
    // it runs.
    if (auto cb = std::exchange(_requestWritePublishCB, nullptr))
        later([cb = std::move(cb), granted] { cb(granted); });
}

void FacebookSSO::later(std::function<void()> fn)
{
    core::DelayedCall::call(0, std::move(fn));
}

} // namespace quor::app
