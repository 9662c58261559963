#pragma once

#include "core/social/ISignInPanel.h"
#include "engine/runtime/Signal.h"

#include <memory>

namespace quor {
class OverlayItem;
}

namespace quor::core {

class FacebookAuthView;

/// The Facebook sign-on panel as the network's client drives it. The panel lives on the
/// runtime's overlay, above every display container, so addTo() puts it on the overlay it was
/// made for whatever the parent: the parent only says that the caller wants the sign-in to run.
class FacebookSignInPanel : public ISignInPanel {
public:
    FacebookSignInPanel(const display::Rectangle& viewport, std::shared_ptr<Authentication> session,
        std::weak_ptr<OverlayItem> overlayRoot);

    /// Makes panels on that overlay; the web API the client hands in is not needed, since the
    /// panel signs in through the network's web session.
    static SignInPanelFactory factory(std::weak_ptr<OverlayItem> overlayRoot);

    void setHandlers(Success onSuccess, Failure onFailure) override;
    void addTo(const std::shared_ptr<display::DisplayObjectContainer>& parent) override;
    void reInit() override;
    void clear() override;
    void logout(std::function<void(bool)> onComplete) override;

    const std::shared_ptr<FacebookAuthView>& view() const { return _view; }

private:
    std::shared_ptr<FacebookAuthView> _view;
    std::weak_ptr<OverlayItem> _overlayRoot;
    Connection _success;
    Connection _failure;
};

} // namespace quor::core
