#pragma once

#include "engine/display/Geometry.h"
#include "engine/overlay/OverlayRect.h"
#include "engine/runtime/Signal.h"

#include <functional>
#include <memory>
#include <string>

namespace quor::native {
class WebView;
}

namespace quor::core {

class Authentication;

/// A sign-on panel: it runs one network's sign-in on the runtime's overlay and fills the session
/// record. It starts once it is put on the stage and stops when taken off it; taken off, it drops
/// every listener of onSuccess and onFailure. A web page, when one is needed, shows inset by
/// Inset points over a black backdrop, and a tap on the backdrop closes it.
class AbstractAuthView : public OverlayItem {
public:
    static constexpr double Inset = 10;

    AbstractAuthView(display::Rectangle viewPort, std::shared_ptr<Authentication> authentication);

    std::shared_ptr<Authentication> authentication;
    Signal<std::shared_ptr<Authentication>> onSuccess;
    Signal<std::string> onFailure;

    const display::Rectangle& viewPort() const { return _viewPort; }
    const display::Rectangle& fullScreenViewPort() const { return _fullScreenViewPort; }
    const std::shared_ptr<native::WebView>& webView() const { return _webView; }
    bool onStage() const { return _onStage; }
    /// Looks whether the panel was put on the stage or taken off it; the panel also looks once a
    /// frame by itself.
    void checkStage();

    virtual void createWebView();
    virtual void onClick();
    virtual void hide();
    virtual void destroyWebView();
    virtual void initialize() { }
    virtual void deInitialize() { }
    virtual void logout(std::function<void(bool)> callback);

protected:
    void onCreate() override;
    void onDispose() override;
    /// The top of the tree the panel hangs in.
    std::shared_ptr<OverlayItem> stage() const;
    void disposeWebView();

    std::shared_ptr<native::WebView> _webView;

private:
    void addedToStage();
    void removedFromStage();
    void removeChildren();

    display::Rectangle _viewPort;
    display::Rectangle _fullScreenViewPort;
    bool _onStage = false;
    Connection _frames;
};

} // namespace quor::core
