#pragma once

#include "engine/runtime/Signal.h"
#include "engine/serial/Value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quor::display {
class Bitmap;
}

namespace quor::native {

enum class SignOnEventType {
    SessionInvalidated,
    DialogCanceled,
    DialogFailed,
    DialogFinished,
    LoggedIn,
    LoggedOut,
    LoginFailed,
    LoginCanceled,
    RequestFailed,
    PublishPermissionFailed,
    PublishPermissionUpdated,
    RawReply,
    ReadPermissionFailed,
    ReadPermissionUpdated,
};

/// The event's name as the extension reports it in its log lines.
std::string_view signOnEventName(SignOnEventType type);

/// One person of the social network as the extension reports it.
struct SignOnFriend {
    std::string id;
    std::string name;
    bool installed = false;
};

/// What an event carries; which fields mean something depends on its type.
struct SignOnEvent {
    SignOnEventType type = SignOnEventType::RawReply;
    std::string dialogType;
    std::string errorMessage;
    std::string graphPath;
    /// Present on the replies to the own-profile and friends requests.
    std::optional<std::vector<SignOnFriend>> friends;
    serial::Value rawData;
    std::string rawText;
};

/// The seven values of the request dialog.
struct SignOnRequestDialog {
    std::string message;
    std::optional<std::string> title;
    std::optional<std::string> data;
    std::optional<std::string> filters;
    std::optional<std::string> to;
    std::optional<std::string> excludeIds;
    bool frictionless = false;
};

/// The device's native sign-on with the social network. Every outcome arrives later through
/// onEvent, on the game thread, never inside the call that asked for it.
///
/// The device offers one when a maker was installed at start-up (provider()); without one the
/// extension is not supported here.
class SignOnExtension {
public:
    using Maker = std::function<std::shared_ptr<SignOnExtension>()>;
    using LogFn = std::function<void(const std::string&)>;

    virtual ~SignOnExtension() = default;

    /// The slot the application fills with the device's maker.
    static Maker& provider();
    static bool isSupported() { return static_cast<bool>(provider()); }
    /// A new extension from the provider; null when the device has none.
    static std::shared_ptr<SignOnExtension> make();

    Signal<const SignOnEvent&> onEvent;

    void setLogCallback(LogFn log) { _log = std::move(log); }

    virtual void initFacebook(const std::string& appId, const std::string& urlSuffix) = 0;
    virtual bool isSessionOpen() const = 0;
    /// permissions: comma-separated.
    virtual void login(const std::string& permissions) = 0;
    virtual void requestMe() = 0;
    virtual void requestFriends(const std::string& fields) = 0;
    virtual void logout() = 0;
    /// The session's token; empty without a session.
    virtual std::string accessToken() const = 0;
    virtual void showRequestDialog(const SignOnRequestDialog& dialog) = 0;
    virtual void postPhoto(const std::shared_ptr<display::Bitmap>& image, const std::string& caption) = 0;
    virtual void requestPublishPermissions(const std::vector<std::string>& permissions) = 0;

protected:
    void log(const std::string& line) const
    {
        if (_log)
            _log(line);
    }

private:
    LogFn _log;
};

} // namespace quor::native
