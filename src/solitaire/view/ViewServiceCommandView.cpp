/*
 * Passes the server commands' requests on to SolitaireView's static methods, so it needs no
 * pointer to the view root. Its one piece of state is a weak reference to the overlay, used by
 * showEmergencyPopup() alone.
 */
#include "solitaire/view/ViewServiceCommandView.h"

#include "core/loading/EmergencyPopup.h"
#include "core/logging/Log.h"
#include "solitaire/view/SolitaireView.h"

namespace quor::solitaire {

ViewServiceCommandView::ViewServiceCommandView(std::weak_ptr<OverlayItem> overlay) : _overlay(std::move(overlay))
{
}

bool ViewServiceCommandView::initialized() const
{
    return SolitaireView::initialized();
}

void ViewServiceCommandView::showPopup(std::shared_ptr<PopupModel> popup)
{
    // The popup's number is dropped here, so a caller of this interface cannot hide it by id.
    SolitaireView::showPopup(popup);
}

void ViewServiceCommandView::showLoadingAnim()
{
    SolitaireView::showLoadingAnim();
}

void ViewServiceCommandView::hideLoadingAnim()
{
    SolitaireView::hideLoadingAnim();
}

void ViewServiceCommandView::gotoLogin()
{
    SolitaireView::gotoLogin();
}

void ViewServiceCommandView::showEmergencyPopup(const std::string& message, Callback onDismiss)
{
    const auto overlay = _overlay.lock();
    // The overlay is not owned and may be gone by now. The message then goes to the log and
    // onDismiss is not called.
    if (!overlay) {
        core::Log::error("No overlay for the notice", message);
        return;
    }
    create<core::EmergencyPopup>(overlay, message, true, std::move(onDismiss));
}

} // namespace quor::solitaire
