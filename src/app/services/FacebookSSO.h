#pragma once

#include "core/service/IQuorvaneFacebookUtils.h"
#include "engine/runtime/Object.h"
#include "native/signon/SignOnExtension.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quor::app {

/// The device's native sign-on with the social network, as the service locator offers it: native
/// login, the player's own profile, the friends with their installed flags, the request dialog,
/// photo posts and the publish permission.
///
/// Make it once with create<FacebookSSO>(appId, callback); whoever made it holds it until the
/// service register puts instance() into the locator. Every callback it runs, and every request
/// that follows an event, starts after the current event, never inside the call or the handler.
class FacebookSSO : public Object, public core::IQuorvaneFacebookUtils {
public:
    static constexpr const char* PublishPermission = "publish_actions";

    explicit FacebookSSO(std::string facebookAppId, std::function<void()> cb = {});

    /// The binding made last; null once it is gone.
    static std::shared_ptr<FacebookSSO> instance();
    /// The id without a leading "FB_" or "fb_"; only the very start of the text is looked at.
    static std::optional<std::string> fixUpId(const std::optional<std::string>& uid);

    bool supportsSSO() const override;
    bool beginLogin(const std::string& facebook_app_id, const Texts& request, std::function<void()> cb) override;
    std::string fbAccesToken() const override;
    std::string fbUid() const override { return _uid.value_or(""); }
    std::optional<std::string> fbName() const override;
    std::string fbExpireDate() const override { return _expireDate.value_or(""); }
    bool fbLogout() override;
    std::int32_t hasInstalledGame(const std::string& uid) override;
    void showFacebookRequestDialog(const std::string& message, const std::optional<std::string>& title = std::nullopt,
        const std::optional<std::string>& data = std::nullopt, const std::optional<Texts>& filters = std::nullopt,
        const std::optional<Texts>& to = std::nullopt, const std::optional<Texts>& excludeIds = std::nullopt,
        bool frictionless = false) override;
    void shareGenericMessageWithImage(const std::string& subject, const std::string& message, bool isHtml,
        const std::shared_ptr<display::Bitmap>& image) override;
    void requestWritePublish(std::function<void(bool granted)> callMe) override;
    bool hasRequestWritePublish() const override { return _writePublish; }

protected:
    void onCreate() override;
    void onDispose() override;

private:
    void construct();
    void onEvent(const native::SignOnEvent& event);
    /// Whether the reply left the login waiting for the friends.
    bool onRawReply(const native::SignOnEvent& event);
    void answerPublish(bool granted);
    void later(std::function<void()> fn);

    std::string _facebook_app_id;
    std::function<void()> _constructedCb;
    bool _isconstructed = false;
    std::shared_ptr<native::SignOnExtension> _extension;
    Connection _listening;
    std::function<void()> _cb;
    std::optional<native::SignOnFriend> _myProfile;
    std::optional<std::string> _uid;
    std::optional<std::string> _expireDate;
    std::optional<std::vector<native::SignOnFriend>> _friends;
    std::function<void(bool)> _requestWritePublishCB;
    bool _writePublish = false;
};

} // namespace quor::app
