#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quor::display {
class Bitmap;
}

namespace quor::core {

/// Native sign-on with the social network, and the native dialogs that come with it.
class IQuorvaneFacebookUtils {
public:
    using Texts = std::vector<std::string>;

    virtual ~IQuorvaneFacebookUtils() = default;

    virtual bool supportsSSO() const = 0;
    /// False when native sign-on is not available (the caller signs in through the web);
    /// otherwise cb follows once the profile and friends have arrived, or sign-on failed.
    virtual bool beginLogin(const std::string& facebook_app_id, const Texts& request, std::function<void()> cb) = 0;
    virtual std::string fbAccesToken() const = 0;
    virtual std::string fbUid() const = 0;
    /// None before the profile has arrived.
    virtual std::optional<std::string> fbName() const = 0;
    virtual std::string fbExpireDate() const = 0;
    /// False when there was no native session; the caller then signs out through the network.
    virtual bool fbLogout() = 0;
    /// 1 when that friend has the game, 0 when not, -1 when it cannot tell. uid may carry the
    /// prefix "FB_" or "fb_".
    virtual std::int32_t hasInstalledGame(const std::string& uid) = 0;
    virtual void showFacebookRequestDialog(const std::string& message,
        const std::optional<std::string>& title = std::nullopt, const std::optional<std::string>& data = std::nullopt,
        const std::optional<Texts>& filters = std::nullopt, const std::optional<Texts>& to = std::nullopt,
        const std::optional<Texts>& excludeIds = std::nullopt, bool frictionless = false)
        = 0;
    virtual void shareGenericMessageWithImage(const std::string& subject, const std::string& message, bool isHtml,
        const std::shared_ptr<display::Bitmap>& image)
        = 0;
    virtual void requestWritePublish(std::function<void(bool granted)> callMe) = 0;
    virtual bool hasRequestWritePublish() const = 0;
};

} // namespace quor::core
