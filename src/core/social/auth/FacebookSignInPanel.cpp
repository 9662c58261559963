/*
 * Drives a FacebookAuthView on behalf of the network's client, mostly by forwarding. Handlers
 * belong in place before addTo(), since adding the view starts the sign-in.
 */
#include "core/social/auth/FacebookSignInPanel.h"

#include "core/social/auth/FacebookAuthView.h"

namespace quor::core {

FacebookSignInPanel::FacebookSignInPanel(
    const display::Rectangle& viewport, std::shared_ptr<Authentication> session, std::weak_ptr<OverlayItem> overlayRoot)
    : _view(create<FacebookAuthView>(viewport, std::move(session))), _overlayRoot(std::move(overlayRoot))
{
}

SignInPanelFactory FacebookSignInPanel::factory(std::weak_ptr<OverlayItem> overlayRoot)
{
    // Holds the overlay weakly, so neither the factory nor its panels keep it alive.
    return [overlayRoot](const display::Rectangle& viewport, std::shared_ptr<Authentication> session,
               const std::shared_ptr<native::ISocialWebApi>&) -> std::shared_ptr<ISignInPanel> {
        return std::make_shared<FacebookSignInPanel>(viewport, std::move(session), overlayRoot);
    };
}

void FacebookSignInPanel::setHandlers(Success onSuccess, Failure onFailure)
{
    // Cutting the old connections first makes a second call replace the handlers instead of adding
    // to them.
    _success.disconnect();
    _failure.disconnect();
    _success = _view->onSuccess.add(std::move(onSuccess));
    _failure = _view->onFailure.add(std::move(onFailure));
}

void FacebookSignInPanel::addTo(const std::shared_ptr<display::DisplayObjectContainer>&)
{
    auto root = _overlayRoot.lock();
    // Does nothing once the overlay is gone or already holds the view, so a repeated call does not
    // restart the sign-in; reInit() does.
    if (!root || _view->parent() == root)
        return;
    root->addChild(_view);
    // Starts the sign-in now rather than on the next frame.
    _view->checkStage();
}

void FacebookSignInPanel::reInit()
{
    _view->reInit();
}

void FacebookSignInPanel::clear()
{
    _view->clear();
}

void FacebookSignInPanel::logout(std::function<void(bool)> onComplete)
{
    _view->logout(std::move(onComplete));
}

} // namespace quor::core
