#pragma once

#include "solitaire/commands/service/ServiceCommandView.h"

#include <memory>

namespace quor {
class OverlayItem;
}

namespace quor::solitaire {

/// The server commands' way to the interface, over the view root's statics: popups, the busy
/// overlay and the login screen. Emergency notices go on the native overlay given at start-up,
/// above the GPU layer, so they show before the view root exists. The application installs one
/// in ServiceCommandView::installed().
class ViewServiceCommandView : public ServiceCommandView {
public:
    explicit ViewServiceCommandView(std::weak_ptr<OverlayItem> overlay);

    bool initialized() const override;
    void showPopup(std::shared_ptr<PopupModel> popup) override;
    void showLoadingAnim() override;
    void hideLoadingAnim() override;
    void gotoLogin() override;
    void showEmergencyPopup(const std::string& message, Callback onDismiss) override;

private:
    std::weak_ptr<OverlayItem> _overlay;
};

} // namespace quor::solitaire
