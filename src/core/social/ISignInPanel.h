#pragma once

#include "engine/display/Geometry.h"

#include <functional>
#include <memory>
#include <string>

namespace quor::display {
class DisplayObjectContainer;
}

namespace quor::native {
class ISocialWebApi;
}

namespace quor::core {

class Authentication;

/// The web sign-in panel of a social network, as the network's client drives it. It is built
/// once and kept for the run; adding it to a container starts its sign-in, reInit() runs the
/// sign-in again. It fills the session record it was built with, and tells its outcome through
/// the handlers, each at most once an attempt.
class ISignInPanel {
public:
    using Success = std::function<void(std::shared_ptr<Authentication> session)>;
    using Failure = std::function<void(const std::string& error)>;

    virtual ~ISignInPanel() = default;

    virtual void setHandlers(Success onSuccess, Failure onFailure) = 0;
    virtual void addTo(const std::shared_ptr<display::DisplayObjectContainer>& parent) = 0;
    virtual void reInit() = 0;
    /// Drops the panel's web-view listeners.
    virtual void clear() = 0;
    /// Signs out; onComplete learns whether the player is signed out.
    virtual void logout(std::function<void(bool)> onComplete) = 0;
};

/// Builds the panel over the web API, for that view port (stage pixels) and session record.
using SignInPanelFactory = std::function<std::shared_ptr<ISignInPanel>(const display::Rectangle& viewport,
    std::shared_ptr<Authentication> session, std::shared_ptr<native::ISocialWebApi> api)>;

} // namespace quor::core
