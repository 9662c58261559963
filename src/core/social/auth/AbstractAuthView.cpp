/*
 * Runs the life of a sign-on panel by comparing, once a frame, whether it has a parent with what
 * it last knew. Gaining a parent calls initialize() and losing it tears the panel down, and
 * subclasses hang their sign-in on these two hooks. The web page and its backdrop are made on
 * request and released by hide(), destroyWebView() or leaving the stage.
 */
#include "core/social/auth/AbstractAuthView.h"

#include "core/logging/Log.h"
#include "engine/runtime/Runtime.h"
#include "native/webview/WebView.h"

#include <exception>

namespace quor::core {

namespace {
constexpr std::uint32_t Black = 0x000000;
}

AbstractAuthView::AbstractAuthView(display::Rectangle viewPort, std::shared_ptr<Authentication> record)
    : authentication(std::move(record)),
      _viewPort{viewPort.x + Inset, viewPort.y + Inset, viewPort.width - 2 * Inset, viewPort.height - 2 * Inset},
      _fullScreenViewPort(viewPort)
{
}

void AbstractAuthView::onCreate()
{
    _frames = Runtime::instance().onFrame.add(*this, bind([this](double) { checkStage(); }));
}

void AbstractAuthView::onDispose()
{
    _frames.disconnect();
    if (_onStage)
        removedFromStage();
    OverlayItem::onDispose();
}

void AbstractAuthView::checkStage()
{
    // Comparing with _onStage makes each change act once, so extra calls between frames do
    // nothing.
    const bool hanging = parent() != nullptr;
    if (hanging && !_onStage)
        addedToStage();
    else if (!hanging && _onStage)
        removedFromStage();
}

void AbstractAuthView::addedToStage()
{
    // Set before initialize(), so that a panel which removes itself during it and calls
    // checkStage() is seen to leave.
    _onStage = true;
    initialize();
}

void AbstractAuthView::removedFromStage()
{
    _onStage = false;
    // Runs while _webView is still held, because a subclass may need it to let go of its
    // listeners.
    deInitialize();
    onSuccess.removeAll();
    onFailure.removeAll();
    disposeWebView();
    _webView = nullptr;
}

void AbstractAuthView::disposeWebView()
{
    if (!_webView)
        return;
    try {
        _webView->dispose();
    } catch (const std::exception& error) {
        // A page that fails to close is only logged, so the rest of the teardown still runs.
        Log::warn(error.what());
    }
}

std::shared_ptr<OverlayItem> AbstractAuthView::stage() const
{
    // A panel without a parent is its own top.
    auto top = std::const_pointer_cast<OverlayItem>(std::static_pointer_cast<const OverlayItem>(shared_from_this()));
    while (auto up = top->parent())
        top = up;
    return top;
}

void AbstractAuthView::createWebView()
{
    auto backdrop = create<OverlayRect>(_fullScreenViewPort.width, _fullScreenViewPort.height, Black);
    backdrop->setTappable(true);
    backdrop->onTap.add(*this, bind([this] { onClick(); }));
    addChild(backdrop);
    _webView = create<native::WebView>(stage(), _viewPort);
}

void AbstractAuthView::onClick()
{
    hide();
}

void AbstractAuthView::hide()
{
    // destroyWebView() drops the pointer without disposing the page, so this has to come first.
    disposeWebView();
    destroyWebView();
}

void AbstractAuthView::destroyWebView()
{
    deInitialize();
    _webView = nullptr;
    removeChildren();
}

void AbstractAuthView::removeChildren()
{
    // Walks a copy, since removing a child changes the list.
    for (const auto& child : std::vector(children())) {
        removeChild(child);
        child->dispose();
    }
}

void AbstractAuthView::logout(std::function<void(bool)>)
{
}

} // namespace quor::core
